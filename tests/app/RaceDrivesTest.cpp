// The level choice's ghost switch and today's road, pressed through the pointer: the ghost is that
// of the level's best run, and there is none to race before the level was driven; today's road is
// on the day's seed and keeps the day's best.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "play/TodaysRoad.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

ChildResult Drive(const std::string& dataDir, const std::vector<std::string>& more) {
  std::vector<std::string> args = {RoadvaneBinary(), "--headless", "--data-dir",
                                   dataDir,          "--set",      "USERAGREEMENT=1"};
  args.insert(args.end(), more.begin(), more.end());
  return RunChild(args);
}

std::string Error(const ChildResult& r) {
  const auto j = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  return j.is_object() ? j.value("error", "") : "no report: " + r.lastOutLine();
}

TEST(GhostRace, RacesTheBestRunOnceThereIsOneAndSaysSoWhenThereIsNone) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const ChildResult none = Drive(dir.path(), {"--scene", "garage", "--drive", "ghost-race"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(Error(none).find("races no ghost"), std::string::npos) << Error(none);

  ASSERT_EQ(Drive(dir.path(), {"--scene", "summer1", "--drive", "crash", "--set", "traff=2"}).exitCode, 0);
  // Twice: the switch, once on, stays on.
  for (int i = 0; i < 2; ++i) {
    const ChildResult raced = Drive(dir.path(), {"--scene", "garage", "--drive", "ghost-race"});
    EXPECT_EQ(raced.exitCode, 0) << Error(raced);
  }
}

TEST(TodaysRoad, StartsOnTheDaysSeedAndKeepsTheDaysBest) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const ChildResult r = Drive(dir.path(), {"--scene", "garage", "--drive", "todays-road"});
  ASSERT_EQ(r.exitCode, 0) << Error(r);
  const std::string save = dir.path() + "/save.json";
  ASSERT_EQ(RunChild({RoadvaneBinary(), "--export-save", save, "--data-dir", dir.path()}).exitCode, 0);
  std::ifstream in(save);
  const auto keys = nlohmann::json::parse(in, nullptr, false)["keys"];
  ASSERT_TRUE(keys.contains("dailyDay")) << keys.dump();
  EXPECT_EQ(keys["dailyDay"]["value"], todays_road::LocalDay());
  EXPECT_EQ(keys["dailyBest"]["value"], 0) << "the car stood: it earned nothing";
  EXPECT_EQ(keys["daily"]["value"], 1);
}

}  // namespace
}  // namespace rv::test
