// A run from start to game over and a run left from the pause page, driven through the real GUI
// with the pointer, as `--drive crash` and `--drive pause` run them; and what they say when the run
// ends before they do, or no crash comes.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/CalibrateDriver.h"
#include "drivers/CrashDriver.h"
#include "drivers/HudPicture.h"
#include "drivers/PauseDriver.h"
#include "persistence/Keys.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kFrameLimit = 60 * 300;  // five minutes of simulated frames

// `settings` writes the store before the level starts.
nlohmann::json Drive(drivers::Driver& driver, uint32_t seed, int trafficDensity, int frameLimit = kFrameLimit,
                     float frameStep = test::HeadlessGame::kFrameStep,
                     const std::function<void(Store&)>& settings = nullptr) {
  test::HeadlessGame game(seed);
  content::RegisterScenes(game.engine().scenes());
  keys::Write(game.engine().store(), keys::kTrafficDensity, trafficDensity);
  if (settings) settings(game.engine().store());
  game.engine().scenes().LoadScene("summer1");
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  const int frames = static_cast<int>(frameLimit * test::HeadlessGame::kFrameStep / frameStep);
  for (int i = 0; i < frames && !driver.finished(); ++i) game.Run(1, frameStep);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json report;
  driver.Report(report);
  return report;
}

TEST(RunDrives, ADriveStoppedBeforeItsFirstStepStillReports) {
  drivers::CrashDriver driver;
  nlohmann::json report;
  ASSERT_NO_THROW(driver.Report(report));
  EXPECT_FALSE(report["finished"].get<bool>());
}

TEST(RunDrives, ACrashEndsTheRunAndBackCreditsTheTruncatedEarningsAndTheDistancesXp) {
  drivers::CrashDriver driver;
  const nlohmann::json r = Drive(driver, 3, 3);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>());
  EXPECT_EQ(r["paus"], 2);
  EXPECT_GT(r["plus_mony"].get<float>(), 0.0f);
  EXPECT_EQ(r["scene_after"], "garage");
  const nlohmann::json& stored = r["stored_after"];
  EXPECT_EQ(stored["money"], r["money_before"].get<int>() + static_cast<int>(r["plus_mony"].get<float>()));
  EXPECT_EQ(stored["Xp"], 3 * static_cast<int>(r["metr"].get<float>() * 0.12f));
  EXPECT_GT(stored["mileage"].get<float>(), 0.0f);
}

// A slow machine earns what a fast one does per second of the same driving.
TEST(RunDrives, TheCalmStretchEarnsTheSamePerSecondAtTwentyFramesASecondAsAtSixty) {
  drivers::CrashDriver atSixty, atTwenty;
  const float sixty = Drive(atSixty, 3, 0)["calm_earnings_per_second"].get<float>();
  const float twenty =
      Drive(atTwenty, 3, 0, kFrameLimit, 1.0f / 20.0f)["calm_earnings_per_second"].get<float>();
  EXPECT_GT(sixty, 0.0f);
  EXPECT_NEAR(twenty, sixty, 0.02f * sixty);
}

TEST(RunDrives, LeavingFromThePausePageStoresEverySettingThePageChanged) {
  drivers::PauseDriver driver;
  const nlohmann::json r = Drive(driver, 3, 3);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>());
  EXPECT_EQ(r["paus_reached"], 1);
  const nlohmann::json& written = r["memory_written"];
  EXPECT_EQ(written, (nlohmann::json{{"acc", 1},
                                     {"kRule", 0.2f},
                                     {"povorotniki", 1},
                                     {"Rucka", 1},
                                     {"turns", 1},
                                     {"Acam", 1},
                                     {"Rgon", 0}}));
  for (const auto& [key, value] : written.items()) EXPECT_EQ(r["stored_after"][key], value) << key;
}

TEST(RunDrives, WithoutTrafficThereIsNoCrashAndTheDriveFailsSayingSo) {
  drivers::CrashDriver driver;
  const nlohmann::json r = Drive(driver, 3, 0);
  SCOPED_TRACE(r.dump());
  EXPECT_TRUE(driver.finished());
  EXPECT_FALSE(r["finished"].get<bool>());
  EXPECT_EQ(driver.failure(), "no crash in 180 s of driving into the traffic (traffic density 0)");
  EXPECT_EQ(r["paus"], 0);
  EXPECT_FALSE(r.contains("stored_after")) << "nothing to leave by";
}

TEST(RunDrives, ADriveStoppedAfterAFewFramesStillReportsWhatItHas) {
  drivers::CrashDriver crash;
  drivers::PauseDriver pause;
  for (drivers::RunDriver* driver : std::initializer_list<drivers::RunDriver*>{&crash, &pause}) {
    const nlohmann::json r = Drive(*driver, 3, 3, 10);
    SCOPED_TRACE(r.dump());
    EXPECT_FALSE(driver->finished());
    EXPECT_EQ(driver->failure(), "");
    EXPECT_FALSE(r["finished"].get<bool>());
    EXPECT_EQ(r["money_before"], 0);
  }
}

// The phone held reclined, as on a sofa: the settings page's "calibrate", pressed with the pointer,
// takes that pose, and leaving the level keeps it.
TEST(RunDrives, CalibratingFromThePausePageTakesThePoseTheyHoldAndTheStoreKeepsIt) {
  drivers::CalibrateDriver driver;
  const nlohmann::json r = Drive(driver, 3, 0);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>());
  EXPECT_FALSE(r.contains("error"));
  EXPECT_EQ(r["pose_taken"], r["pose_held"]);
  EXPECT_EQ(r["pose_stored"], r["pose_held"]);
  EXPECT_NEAR(r["pose_held"][2].get<float>(), -0.5f, 1e-6f) << "reclined, not upright";
}

// The HUD's picture drive reaches its moment: the left signal chosen with the pointer, the anti-lock
// lamp marked under hard braking, and the 0-100 time marked with the verdict it was held to.
TEST(RunDrives, TheHudPictureDriveReachesItsMomentWithTheMarksShown) {
  for (bool beaten : {true, false}) {
    SCOPED_TRACE(beaten ? "beaten" : "missed");
    drivers::HudPicture driver(beaten);
    const nlohmann::json r =
        Drive(driver, 3, 0, kFrameLimit, test::HeadlessGame::kFrameStep, [](Store& store) {
          keys::Write(store, keys::kTurnSignals, 1);
          keys::Write(store, keys::kColourVision, 1);
        });
    SCOPED_TRACE(r.dump());
    ASSERT_TRUE(r["finished"].get<bool>());
    EXPECT_TRUE(driver.screenshotDue());
    EXPECT_TRUE(r["left_signal"].get<bool>());
    EXPECT_TRUE(r["abs_marked"].get<bool>());
    EXPECT_EQ(r["launch_text"].get<std::string>().rfind(beaten ? "✓ " : "✗ ", 0), 0u);
  }
}

}  // namespace
}  // namespace rv
