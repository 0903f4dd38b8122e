// The launch drive on the test track, as `--drive launch` runs it: full throttle from rest, the
// brake to a stop, the brake held to back up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "content/cars/CarCatalogue.h"
#include "content/road/TestTrack.h"
#include "drivers/LaunchDriver.h"
#include "persistence/Keys.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"

namespace rv {
namespace {

constexpr int kFrameLimit = 60 * 120;  // two minutes of simulated frames

// Runs the drive the way the headless runner does: the driver before each frame's scene work.
nlohmann::json Drive(test::HeadlessGame& game, int frameLimit = kFrameLimit) {
  content::RegisterScenes(game.engine().scenes());
  drivers::LaunchDriver driver;
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  for (int i = 0; i < frameLimit && !driver.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  EXPECT_EQ(driver.finished(), frameLimit == kFrameLimit);
  nlohmann::json report;
  driver.Report(report);
  return report;
}

TEST(LaunchDrive, PassesAHundredShiftsToFourthStopsAndBacksUpWithoutANaN) {
  test::HeadlessGame game;
  keys::Write(game.engine().store(), keys::kSelect, content::kReferenceCar);
  const nlohmann::json r = Drive(game);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["t0_100_s"].is_number());
  EXPECT_GT(r["t0_100_s"].get<double>(), 2.0);
  EXPECT_LT(r["t0_100_s"].get<double>(), 10.0);
  EXPECT_GT(r["top_kmh"].get<double>(), 120.0);
  // Neutral, then first, second, third and fourth in turn.
  const std::vector<int> gears = r["gears"];
  ASSERT_GE(gears.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(gears[i], 1 + i);
  EXPECT_GE(r["max_gear"].get<int>(), 5);
  EXPECT_TRUE(r["stopped_after_brake"].get<bool>());
  EXPECT_TRUE(r["reversed"].get<bool>());
  EXPECT_EQ(r["nan_count"].get<int>(), 0);
  EXPECT_EQ(game.scene().name(), content::kTestTrackName);
}

TEST(LaunchDrive, DrivesWithItsOwnSettingsAndNeverWritesThePlayers) {
  // A run may end at any frame (--frames 1, Ctrl+C): the file must hold the player's values throughout.
  for (const int frames : {1, 2, kFrameLimit}) {
    SCOPED_TRACE(frames);
    test::HeadlessGame game;
    Store& store = game.engine().store();
    keys::Write(store, keys::kGearbox, Drivetrain::kManual);
    keys::Write(store, keys::kESP, CarController::kNoAids);
    const nlohmann::json r = Drive(game, frames);
    // The manual gearbox never shifts by itself: fourth gear means the drive's own mode reached the car.
    if (frames == kFrameLimit) {
      EXPECT_GE(r["max_gear"].get<int>(), 5) << r.dump();
    }
    const Store file(game.dataDir());
    EXPECT_EQ(keys::Read(file, keys::kGearbox), Drivetrain::kManual);
    EXPECT_EQ(keys::Read(file, keys::kESP), CarController::kNoAids);
  }
}

}  // namespace
}  // namespace rv
