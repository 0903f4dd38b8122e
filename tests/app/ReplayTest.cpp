// A recorded level run played again with --replay: the same figures and hashes as the run, the
// recorded settings whatever the player's store holds, nothing credited to the player, and a file
// that is damaged or parts from its run named in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "play/ReplayFile.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

nlohmann::json LastJson(const ChildResult& r) {
  auto j = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

// Drives a level headless in `dataDir` and returns the drive's report.
nlohmann::json Record(const std::string& dataDir, const std::vector<std::string>& drive) {
  std::vector<std::string> args = {RoadvaneBinary(), "--headless", "--data-dir", dataDir};
  args.insert(args.end(), drive.begin(), drive.end());
  const ChildResult r = RunChild(args);
  EXPECT_EQ(r.failure, "");
  return LastJson(r);
}

// The level's one replay in the data folder.
std::string OnlyReplay(const std::string& dataDir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(dataDir) / "replays", ec))
    found.push_back(e.path().string());
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? std::string() : found.front();
}

ChildResult Play(const std::string& file, const ChildEnvironment& env = {}) {
  return RunChild({RoadvaneBinary(), "--headless", "--replay", file}, env);
}

const std::vector<std::string> kCrash = {"--scene", "summer1", "--drive", "crash",
                                         "--seed",  "3",       "--set",   "traff=2"};

TEST(Replay, ACrashRunPlaysBackWithTheSameFiguresAndHashes) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const nlohmann::json run = Record(dir.path(), kCrash);
  ASSERT_EQ(run.value("paus", -1), 2) << run.dump();
  const ChildResult r = Play(OnlyReplay(dir.path()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json played = LastJson(r);
  SCOPED_TRACE(played.dump());
  for (const char* field : {"paus", "plus_mony", "metr"}) EXPECT_EQ(played[field], run[field]) << field;
  EXPECT_GT(played.value("hashes_checked", 0), 30) << "a second of level time, one hash";
}

TEST(Replay, TheRecordedTrafficDensityRulesOverTheStoredOne) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const std::string recorded = dir.path() + "/recorded", player = dir.path() + "/player";
  Record(recorded, {"--scene", "summer2", "--drive", "autopilot", "--seconds", "20", "--set", "traff=3"});
  // The player's own store says no traffic at all.
  const ChildResult set = RunChild({RoadvaneBinary(), "--headless", "--frames", "1", "--set", "traff=0",
                                    "--data-dir", player + "/roadvane"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const ChildResult r = Play(OnlyReplay(recorded), {{}, {"XDG_DATA_HOME=" + player}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(LastJson(r).value("traff", -1), 3);
}

TEST(Replay, APlaybackCreditsThePlayerNothingAndWritesNoneOfHisStore) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const std::string recorded = dir.path() + "/recorded", player = dir.path() + "/player";
  const std::string store = player + "/roadvane";
  ASSERT_GT(Record(recorded, kCrash).value("plus_mony", 0.0), 1.0) << "a run that earned something";
  RunChild({RoadvaneBinary(), "--headless", "--frames", "1", "--set", "money=100", "--set", "Xp=5", "--set",
            "traff=1", "--data-dir", store});
  auto exported = [&](const std::string& name) {
    const std::string file = dir.path() + "/" + name;
    EXPECT_EQ(RunChild({RoadvaneBinary(), "--export-save", file, "--data-dir", store}).exitCode, 0);
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
  };
  const nlohmann::json before = exported("before.json");
  const ChildResult r = Play(OnlyReplay(recorded), {{}, {"XDG_DATA_HOME=" + player}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(exported("after.json"), before);
  EXPECT_FALSE(fs::exists(store + "/replays")) << "the played run is not a run of the player's";
}

TEST(Replay, ARunPartingFromItsReplaySaysAtWhichSecondAndStopsThere) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  Record(dir.path(), kCrash);
  const std::string file = OnlyReplay(dir.path());
  std::string error;
  std::optional<Replay> replay = LoadReplay(file, error);
  ASSERT_TRUE(replay) << error;
  ASSERT_GT(replay->hashes.size(), 10u);
  // As another version of the game would have hashed its fifth second.
  replay->hashes[4].hash ^= 1;
  ASSERT_TRUE(SaveReplay(*replay, file, error)) << error;
  const ChildResult r = Play(file);
  EXPECT_EQ(r.exitCode, 1);
  const nlohmann::json played = LastJson(r);
  EXPECT_NE(played.value("error", "").find("at second 5 "), std::string::npos) << played.dump();
  EXPECT_EQ(played.value("hashes_checked", 0), 4);
  EXPECT_EQ(played.value("frames", 0u), replay->hashes[4].frame + 1) << "it stops at that frame";
}

TEST(Replay, ADamagedFileIsOneLineAndAFailedRun) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const std::string file = dir.path() + "/summer1-000001.rvreplay";
  std::ofstream(file) << "RVREPLAY and then nothing that fits";
  const ChildResult r = Play(file);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(r.errLines().size(), 1u) << r.err;
  EXPECT_NE(r.errLines().front().find("is not played"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace rv::test
