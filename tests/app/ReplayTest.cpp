// A recorded level run played again with --replay: the same figures and hashes as the run, the
// recorded settings whatever the player's store holds, nothing credited to the player, and a file
// that is damaged or parts from its run named in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "app/XvfbDisplay.h"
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

// The replays in the data folder; the folder also keeps the levels' best telemetry.
std::vector<std::string> Replays(const std::string& dataDir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(dataDir) / "replays", ec))
    if (e.path().extension() == ".rvreplay") found.push_back(e.path().string());
  std::sort(found.begin(), found.end());
  return found;
}

// The level's one replay in the data folder.
std::string OnlyReplay(const std::string& dataDir) {
  const std::vector<std::string> found = Replays(dataDir);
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

// Every replay in the data folder, each played headless: empty when all played as recorded, else
// what each that did not said.
std::string PlayAll(const std::string& dataDir, size_t atLeast) {
  std::string failures;
  size_t played = 0;
  for (const std::string& file : Replays(dataDir)) {
    const ChildResult r = Play(file);
    ++played;
    if (r.exitCode != 0)
      failures += fs::path(file).filename().string() + ": " + LastJson(r).value("error", r.err) + "\n";
  }
  if (played < atLeast) failures += std::to_string(played) + " replays, fewer than " + std::to_string(atLeast);
  return failures;
}

TEST(Replay, EachRunOfADriveThatStartsTheLevelAgainPlaysBack) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  // Without traffic the crash drive never crashes: the autopilot starts the level again (stalled),
  // straight from the stopped run, whose time stands at the new level's first frame.
  Record(dir.path(), {"--scene", "summer1", "--drive", "crash", "--seed", "3"});
  EXPECT_EQ(PlayAll(dir.path(), 2), "");
}

TEST(Replay, ARunPlaysBackWithoutTheRaysItsDriverCast) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  // Long and crowded: five minutes of traffic that meets and falls, where a world brought up to date
  // at a driver's rays once parted from one without them after some three minutes.
  Record(dir.path(), {"--scene", "summer2", "--drive", "autopilot", "--seconds", "300", "--set", "traff=3",
                      "--seed", "11"});
  EXPECT_EQ(PlayAll(dir.path(), 2), "");
}

TEST(Replay, ARunRecordedInAWindowAtItsOwnFrameRatePlaysBackHeadless) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const XvfbDisplay display("1280x720x24");
  ASSERT_EQ(display.failure(), "");
  const ChildResult r = RunChild({RoadvaneBinary(), "--data-dir", dir.path(), "--scene", "summer1", "--drive",
                                  "autopilot", "--seconds", "8", "--set", "traff=3"},
                                 {{"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XAUTHORITY"},
                                  {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(PlayAll(dir.path(), 1), "");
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

TEST(Replay, TheBindingsTheRunDroveWithRuleOverTheStoredOnes) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  // The player drives on "w"; the autopilot presses the keys the game ships with, and the arrows
  // must still drive the car when the run is played again.
  const nlohmann::json run =
      Record(dir.path(), {"--scene", "summer2", "--drive", "autopilot", "--seconds", "20", "--set",
                          R"(controls={"version":1,"actions":{"accelerate":{"keys":["w"]}}})"});
  ASSERT_GT(run.value("distance_km", 0.0), 0.1) << "the autopilot drove";
  const ChildResult r = Play(OnlyReplay(dir.path()));
  EXPECT_EQ(r.exitCode, 0) << r.err;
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

TEST(Replay, InAWindowItShowsTheRunAndEndsAtItsPicture) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  Record(dir.path(), {"--scene", "summer1", "--drive", "autopilot", "--frames", "200"});
  const XvfbDisplay display("1280x720x24");
  ASSERT_EQ(display.failure(), "");
  const ChildEnvironment env{{"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XAUTHORITY"},
                             {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"}};
  struct Case {
    const char* afterFrames;
    int exitCode;
    bool picture;
  };
  // A picture past the run's end never comes.
  for (const Case& c : {Case{"30", 0, true}, Case{"400", 1, false}}) {
    SCOPED_TRACE(c.afterFrames);
    const std::string png = dir.path() + "/shot.png";
    fs::remove(png);
    const ChildResult r = RunChild({RoadvaneBinary(), "--replay", OnlyReplay(dir.path()), "--after-frames",
                                    c.afterFrames, "--screenshot", png},
                                   env, std::chrono::milliseconds(50000));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(fs::exists(png), c.picture);
  }
  // Every button of the playback's bar, pressed through the pointer.
  const ChildResult pressed =
      RunChild({RoadvaneBinary(), "--replay", OnlyReplay(dir.path()), "--drive", "replay-controls"}, env,
               std::chrono::milliseconds(50000));
  EXPECT_EQ(pressed.exitCode, 0) << pressed.err;
  EXPECT_TRUE(LastJson(pressed).value("controls_done", false)) << pressed.out;
}

}  // namespace
}  // namespace rv::test
