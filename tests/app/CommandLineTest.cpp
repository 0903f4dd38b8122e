// The roadvane command line, driven from outside as a player or a script would: headless runs and
// their closing report, scene choice, --set reaching the store, every bad option refused, and the
// exit code and reason of each drive that ends, fails, is stopped or cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "platform/core/Device.h"
#include "platform/store/Store.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

// Each test gets its own fixture object and with it its own data folder, so values stored by one
// run do not reach another test.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set"; }

  // roadvane with `args`, its store in this test's own folder.
  ChildResult Roadvane(std::vector<std::string> args) {
    // Goes in front because argv[0] must be the program; the test's own options follow the data
    // folder.
    args.insert(args.begin(), {RoadvaneBinary(), "--data-dir", dir_.path()});
    ChildResult r = RunChild(args);
    // EXPECT rather than ASSERT, as a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(r.failure, "");
    return r;
  }
  // The closing JSON line of a run that must have succeeded.
  nlohmann::json Report(std::vector<std::string> args) {
    const ChildResult r = Roadvane(std::move(args));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // is not an object and fails the next check.
    const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
    EXPECT_TRUE(report.is_object()) << "last line: " << r.lastOutLine();
    // value() throws on anything but an object, so the callers get an empty one and their checks
    // fail on the defaults instead.
    return report.is_object() ? report : nlohmann::json::object();
  }

  TempDir dir_;
};

TEST_F(CommandLine, HeadlessRunsReportFramesAndFixedSteps) {
  struct Case {
    std::vector<std::string> args;
    long frames;
    long fixedSteps;  // the frames against the 0.02 s step
    double simSeconds;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "300"}, 300, 250, 5.0},
      {{"--headless", "--seconds", "2"}, 120, 100, 2.0},
      {{"--headless", "--seconds", "0.1"}, 6, 5, 0.1},  // 0.1 × 60 must not round up to 7 frames
      {{"--headless", "--seconds=0.5"}, 30, 25, 0.5},
      {{"--headless", "--frames", "300", "--seconds", "1"}, 60, 50, 1.0},  // the earlier bound ends it
      {{"--headless", "--fps", "20", "--seconds", "2"}, 40, 100, 2.0},     // as many steps in longer frames
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto report = Report(c.args);
    EXPECT_EQ(report.value("frames", -1L), c.frames);
    EXPECT_EQ(report.value("fixed_steps", -1L), c.fixedSteps);
    EXPECT_NEAR(report.value("sim_seconds", -1.0), c.simSeconds, 1e-9);
    EXPECT_GE(report.value("wall_seconds", -1.0), 0.0);
    EXPECT_TRUE(report.contains("scene") && report["scene"].is_string());
  }
}

TEST_F(CommandLine, InterruptedHeadlessRunStillReports) {
  // A soak run without a bound is stopped with Ctrl+C and must still say what it ran.
  const ChildResult r = RunChild({RoadvaneBinary(), "--data-dir", dir_.path(), "--headless"}, {},
                                 std::chrono::milliseconds(300));
  // If SIGINT simply ended the child, or it ran on into the timeout, failure would be filled and
  // the test would stop here.
  ASSERT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.out;
  const long frames = report.value("frames", 0L);
  // How many frames fit into 300 ms depends on the machine, so only their presence and their
  // relation to the simulated time are checked.
  EXPECT_GT(frames, 0);
  EXPECT_GT(report.value("fixed_steps", 0L), 0);
  EXPECT_DOUBLE_EQ(report.value("sim_seconds", 0.0), double(frames) / 60.0);
}

TEST_F(CommandLine, SceneIsChosenByIndexOrName) {
  const std::pair<const char*, const char*> cases[] = {{"0", "start"}, {"3", "summer2"}, {"bonus", "bonus"}};
  for (const auto& [scene, name] : cases) {
    SCOPED_TRACE(scene);
    EXPECT_EQ(Report({"--headless", "--frames", "1", "--scene", scene}).value("scene", ""), name);
  }
  // Without the option the run starts in the same scene as index 0.
  EXPECT_EQ(Report({"--headless", "--frames", "1"}).value("scene", ""), "start");
}

TEST_F(CommandLine, BadOptionsGetOneLineAndTheUsage) {
  const ChildResult help = Roadvane({"--help"});
  ASSERT_EQ(help.exitCode, 0);
  const std::string usage = help.out;
  ASSERT_EQ(usage.rfind("usage: roadvane", 0), 0u) << usage;

  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the line must name
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames", "x"}, "\"x\""},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12abc"}, "\"12abc\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "1e300"}, "\"1e300\""},  // beyond the frame count's range
      {{"--seconds", "2e17"}, "\"2e17\""},
      {{"--seconds", "86401"}, "\"86401\""},
      {{"--seconds", "1e-12"}, "\"1e-12\""},  // ends before the first frame
      {{"--seed", "-1"}, "--seed"},
      {{"--scene", "99"}, "\"99\""},
      {{"--scene", "nowhere"}, "\"nowhere\""},
      {{"--set", "novalue"}, "novalue"},
      {{"--set", "=3"}, "key"},
      // A fixed key refuses a value of another kind that it cannot take without loss.
      {{"--set", "money=1e400"}, "\"money\" is stored as an int, and \"1e400\""},
      {{"--set", "accel=-"}, "\"accel\" is stored as a float, and \"-\""},
      {{"--set", "Xp=2.5"}, "\"2.5\""},
      {{"--set", "kRule=16777217"}, "\"16777217\""},
      {{"--set", "big=99999999999"}, "99999999999"},
      {{"--drive", "nosuch"}, "\"nosuch\""},
      {{"--headless=yes"}, "--headless"},
      {{"--headless", "--screenshot", "out.png", "--after-frames", "3"}, "--headless"},
      {{"--screenshot", "out.png"}, "--after-frames"},
      {{"--after-frames", "3"}, "--screenshot"},
      {{"--screenshot", "out.png", "--after-frames", "5", "--frames", "4"}, "--after-frames 5"},
      {{"--bench-frames", "0"}, "--bench-frames"},
      {{"--headless", "--bench-frames", "10"}, "--headless"},
      {{"--window", "1280"}, "\"1280\""},
      {{"--window", "100x720"}, "\"100x720\""},
      {{"--window", "1280x99999"}, "16384"},
      {{"--window", "-1280x720"}, "WIDTHxHEIGHT"},
      {{"--window", "1280x720x2"}, "\"1280x720x2\""},
      {{"--window", "x720"}, "\"x720\""},
      {{"--headless", "--window", "800x600"}, "--window"},
      {{"--headless", "--fullscreen"}, "--fullscreen"},
      {{"--fullscreen=1"}, "--fullscreen"},
      {{"--headless", "--gles"}, "--gles"},
      {{"--gles=1"}, "--gles"},
      {{"--headless", "--fps", "9"}, "\"9\""},
      {{"--headless", "--fps", "241"}, "\"241\""},
      {{"--headless", "--fps", "30.5"}, "\"30.5\""},
      {{"--headless", "--fps", "x"}, "\"x\""},
      {{"--fps", "30"}, "--headless"},
      {{"--replay"}, "--replay needs a value"},
      {{"--replay", ""}, "--replay needs a replay file"},
      // A replay brings its own scene, drive, settings and seed.
      {{"--replay", "run.rvreplay", "--scene", "summer1"}, "--scene"},
      {{"--replay", "run.rvreplay", "--set", "traff=3"}, "--set"},
      {{"--replay", "run.rvreplay", "--drive", "crash"}, "--drive"},
      // The playback controls drive presses a window's playback, and nothing else.
      {{"--drive", "replay-controls"}, "needs --replay"},
      {{"--replay", "run.rvreplay", "--headless", "--drive", "replay-controls"}, "--headless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ChildResult r = Roadvane(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    const size_t firstLineEnd = r.err.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << r.err;
    const std::string line = r.err.substr(0, firstLineEnd);
    EXPECT_EQ(line.rfind("roadvane: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.named), std::string::npos) << line;
    EXPECT_EQ(r.err.substr(firstLineEnd + 1), usage);
  }
}

TEST_F(CommandLine, VersionPrintsTheVersionTheInfoTabShowsAndRunsNothing) {
  const ChildResult r = Roadvane({"--version"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, std::string("roadvane ") + Device::version() + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.path()) / "store.sqlite3"));
}

TEST_F(CommandLine, EachDriveExitsWithWhatBecameOfItAndSaysWhyItFailed) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string error;  // the report's reason; empty: none
  };
  const Case cases[] = {
      // Stopped on their way by a bound of the command line.
      {{"--drive", "crash", "--scene", "summer1", "--frames", "10"},
       1,
       "--frames 10 stopped the run after 10 frames, before the drive's end"},
      {{"--drive", "pause", "--scene", "summer1", "--seconds", "1"},
       1,
       "--seconds 1 stopped the run after 60 frames, before the drive's end"},
      {{"--drive", "journey", "--frames", "50"},
       1,
       "--frames 50 stopped the run after 50 frames, before the drive's end"},
      {{"--drive", "launch", "--scene", "garage", "--frames", "5"},
       1,
       "--frames 5 stopped the run after 5 frames, before the drive's end"},
      // Failed on their way.
      {{"--drive", "crash", "--scene", "summer1"},
       1,
       "no crash in 180 s of driving into the traffic (traffic density 0)"},
      {{"--drive", "garage-tour", "--scene", "garage"}, 1, "no car the money buys"},
      // At their end, an agreement accepted before passed by; a drive without an end stopped by its bound.
      {{"--drive", "tuning-tour", "--set", "USERAGREEMENT=1"}, 0, ""},
      {{"--drive", "journey", "--set", "USERAGREEMENT=1"}, 0, ""},
      {{"--drive", "hardbrake", "--scene", "testtrack"}, 0, ""},
      {{"--drive", "autopilot", "--scene", "summer1", "--frames", "30"}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    TempDir dir;
    std::vector<std::string> args = {RoadvaneBinary(), "--headless", "--data-dir", dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildResult r = RunChild(args);
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report.value("error", ""), c.error);
  }
}

TEST_F(CommandLine, ADriveAskedToStartWhereItCannotIsRefusedBeforeItRuns) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--drive", "journey", "--scene", "summer2"},
       "--drive journey cannot start in the scene \"summer2\"; it starts in start, garage"},
      {{"--drive", "tuning-tour", "--scene", "summer1"},
       "--drive tuning-tour cannot start in the scene \"summer1\""},
      {{"--drive", "bonus", "--scene", "garage"},
       "--drive bonus cannot start in the scene \"garage\"; it starts in bonus"},
      {{"--drive", "crash"},
       "--drive crash cannot start in the scene \"start\"; it starts in summer1, summer2, winter1, winter2, "
       "bonus"},
      {{"--drive", "autopilot", "--scene", "garage"},
       "--drive autopilot cannot start in the scene \"garage\""},
      {{"--drive", "touch", "--scene", "testtrack"}, "--drive touch cannot start in the scene \"testtrack\""},
      {{"--drive", "hardbrake", "--scene", "garage"},
       "--drive hardbrake cannot start in the scene \"garage\""},
      {{"--drive", "controls"},
       "--drive controls plugs in SDL's virtual gamepad, which only a window takes up; leave out --headless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildResult r = Roadvane(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "") << "it did not run";
    EXPECT_EQ(r.err.rfind("roadvane: " + c.line, 0), 0u) << r.err;
  }
}

TEST_F(CommandLine, AnInterruptedDriveStillReportsAndFailsNamingTheSignal) {
  // The journey takes seconds; the interruption comes well before its end.
  const ChildResult r =
      RunChild({RoadvaneBinary(), "--data-dir", dir_.path(), "--headless", "--drive", "journey"}, {},
               std::chrono::milliseconds(300));
  ASSERT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.out;
  EXPECT_FALSE(report.value("journey_done", true));
  EXPECT_EQ(report.value("error", "").rfind("SIGINT (Ctrl+C) stopped the run after ", 0), 0u) << r.out;
}

TEST_F(CommandLine, SetWritesEachKindToTheStore) {
  // Only the first equals sign of a pair separates key from value: g=x=y stores "x=y" under g. The
  // last option also joins --set to its pair, so h gets .5.
  Report({"--headless", "--frames", "1", "--set", "a=3", "--set", "b=2.5", "--set", "c=hi", "--set", "d=-7",
          "--set", "e=1.2.3", "--set", "f=", "--set", "g=x=y", "--set=h=.5"});
  // The child has ended by now, so this opens what it left in the folder.
  Store store(dir_.path());
  EXPECT_EQ(store.GetInt("a", 0), 3);
  EXPECT_FLOAT_EQ(store.GetFloat("b", 0.0f), 2.5f);
  EXPECT_EQ(store.GetString("c", ""), "hi");
  EXPECT_EQ(store.GetInt("d", 0), -7);
  // Begins like a number but is not one as a whole, so it is kept as text.
  EXPECT_EQ(store.GetString("e", ""), "1.2.3");
  EXPECT_TRUE(store.HasKey("f"));
  // The default differs from the stored value, so a key that was lost cannot pass for one that was
  // kept.
  EXPECT_EQ(store.GetString("f", "absent"), "");
  EXPECT_EQ(store.GetString("g", ""), "x=y");
  EXPECT_FLOAT_EQ(store.GetFloat("h", 0.0f), 0.5f);
  // Each went in as its own kind, so reading it as another gives the default.
  EXPECT_EQ(store.GetFloat("a", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("b", -1), -1);
  EXPECT_EQ(store.GetString("a", "not text"), "not text");
  EXPECT_EQ(store.GetInt("c", -1), -1);
}

TEST_F(CommandLine, SetGivesAFixedKeyItsOwnKindWhenNothingIsLost) {
  Report({"--headless", "--frames", "1", "--set", "money=20000.0", "--set", "accel=1", "--set",
          "SedanProbeg=1000"});
  Store store(dir_.path());
  EXPECT_EQ(store.Get("money"), StoredValue(20000));
  EXPECT_EQ(store.Get("accel"), StoredValue(1.0f));
  EXPECT_EQ(store.Get("SedanProbeg"), StoredValue(1000.0f));
}

// Money saved as the float 20000.0 (by an older --set, say) must not read as 0 and be overwritten.
TEST_F(CommandLine, AFixedKeyStoredAsAnotherKindIsConvertedWhenNothingIsLostAndNamedWhenItWouldBe) {
  {
    Store store(dir_.path());
    store.SetFloat("money", 20000.0f);
    store.SetFloat("Xp", 20000.5f);
  }
  const ChildResult r = Roadvane({"--headless", "--frames", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("\"Xp\" is the float 20000.5, not an int"), std::string::npos) << r.err;
  Store store(dir_.path());
  EXPECT_EQ(store.Get("money"), StoredValue(20000));
  EXPECT_EQ(store.Get("Xp"), StoredValue(20000.5f));
}

TEST_F(CommandLine, ScriptedDrivesPressTheShippedKeysWhateverThePlayerBound) {
  const std::vector<std::string> launch = {"--headless", "--scene", "testtrack", "--drive", "launch"};
  const nlohmann::json shipped = Report(launch);
  // The player drives on w and s, and the arrows do nothing any more.
  std::vector<std::string> rebound = launch;
  rebound.insert(rebound.end(), {"--set", R"(controls={"version":1,"actions":{"accelerate":{"keys":["w"]},)"
                                          R"("brake":{"keys":["s"]}}})"});
  const nlohmann::json played = Report(rebound);
  EXPECT_EQ(played.value("t0_100_s", -1.0), shipped.value("t0_100_s", -2.0)) << played;
  EXPECT_EQ(played.value("stop_distance_m", -1.0), shipped.value("stop_distance_m", -2.0)) << played;
}

}  // namespace
}  // namespace rv::test
