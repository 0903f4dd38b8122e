// Two headless runs of a level with the same seed must tell the same story: a difference means that
// something in the simulation follows where objects happen to lie in memory, not the game's own order.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

// What a run measures of the machine rather than of the game.
const char* const kMachineFields[] = {"wall_seconds", "peak_rss_mb", "rss_mb_per_minute"};

// Long enough for a different contact order to have changed the traffic's course: with pointer-keyed
// ordering runs of 120 s parted in four of five tries, runs of 60 s did not yet.
constexpr const char* kSimSeconds = "120";

nlohmann::json LevelReport(const std::string& dataDir) {
  std::filesystem::create_directories(dataDir);
  const ChildResult r =
      RunChild({RoadvaneBinary(), "--headless", "--scene", "summer2", "--seconds", kSimSeconds, "--drive",
                "autopilot", "--seed", "7", "--set", "traff=3", "--data-dir", dataDir});
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  EXPECT_TRUE(report.is_object()) << "last line: " << r.lastOutLine();
  if (!report.is_object()) return nlohmann::json::object();
  for (const char* field : kMachineFields) report.erase(field);
  return report;
}

TEST(SameSeed, TwoRunsOfALevelReportTheSame) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  // Folder names of very different lengths move every later allocation of the second run.
  const nlohmann::json first = LevelReport(dir.path() + "/a");
  const nlohmann::json second = LevelReport(dir.path() + "/" + std::string(120, 'b'));
  EXPECT_GT(first.value("fixed_steps", 0L), 0);
  EXPECT_GT(first.value("spawned_oncoming", 0L), 0) << "the run must have had traffic to collide with";
  EXPECT_EQ(first.dump(1), second.dump(1));
}

}  // namespace
}  // namespace rv::test
