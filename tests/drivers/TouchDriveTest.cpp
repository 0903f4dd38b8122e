// The touch drive on a real level, as `--drive touch` runs it: the car goes down the road with
// nothing but fingers on the widgets, in every steering and gearbox mode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/TouchDriver.h"
#include "persistence/Keys.h"
#include "support/HeadlessGame.h"
#include "vehicle/Drivetrain.h"

namespace rv {
namespace {

constexpr int kSummer1 = 2;
constexpr float kSeconds = 30.0f;

TEST(TouchDrive, FingersOnTheWidgetsAloneDriveTheCarDownTheRoad) {
  const struct {
    const char* mode;
    int tilt, gearbox;
  } modes[] = {{"arrows", 0, 1}, {"tilt", 1, 1}, {"manual", 0, Drivetrain::kManual}};
  for (const auto& m : modes) {
    test::HeadlessGame game;
    keys::Write(game.engine().store(), keys::kTiltSteering, m.tilt);
    keys::Write(game.engine().store(), keys::kGearbox, m.gearbox);
    keys::Write(game.engine().store(), keys::kTurnSignals, 1);
    content::RegisterScenes(game.engine().scenes());
    game.engine().scenes().LoadScene(kSummer1);
    drivers::TouchDriver driver;
    game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
    game.RunSeconds(kSeconds);
    nlohmann::json r;
    driver.Report(r);
    SCOPED_TRACE(std::string(m.mode) + ": " + r.dump());
    EXPECT_GT(r["distance_km"].get<double>(), 0.25);
    EXPECT_EQ(r["crashes"].get<int>(), 0);
    EXPECT_GT(r["touch"]["accel_presses"].get<int>(), 0);
    EXPECT_GE(r["touch"]["signal_taps"].get<int>(), 3) << "left on and off, the hazard lights on";
    if (m.tilt == 0) {
      EXPECT_GT(r["touch"]["left_presses"].get<int>() + r["touch"]["right_presses"].get<int>(), 0);
    }
    if (m.gearbox == Drivetrain::kManual) {
      EXPECT_GE(r["touch"]["lever_pushes"].get<int>(), 3) << "out of neutral and up twice";
      EXPECT_GE(r["touch"]["top_gear"].get<int>(), 3);
    }
  }
}

}  // namespace
}  // namespace rv
