// The engine's torque curve, the gearbox's shifting rules in its three modes and the launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "vehicle/Drivetrain.h"

namespace rv {
namespace {

// The tests drive the drivetrain at two levels. Torque and the gear guards are checked on a bare
// object by setting its fields and calling one method; automatic shifting, free revving and the
// launch need a body in a game that advances one fixed step at a time. The fixture stores the
// gearbox mode, then loads the scene, and only then do the tests set gear, revs and throttle.
// Tests that run several steps on the throttle write it again before each one, in the place of the
// car controller.
constexpr float kStep = Time::kDefaultFixedDeltaTime;
// Reverse, neutral and five forward gears.
const std::vector<float> kRatios = {-3.5f, 0.0f, 3.8f, 2.4f, 1.7f, 1.3f, 1.05f};
// Gears are indices into kRatios: 0 is reverse, 1 neutral, 2 first, and 6 the last of the seven
// entries.
constexpr int kTopGear = 6;

struct TorqueCase {
  float rpm;
  float torque;  // N·m
  bool limited;  // the rev limiter drops the throttle
};

TEST(EngineTorque, FollowsItsTwoParabolasUpToTheRevLimit) {
  // Torque is power divided by angular speed: 5000 rpm is 523.6 rad/s, so 317000 W gives about
  // 605.4 N·m.
  const float peakPowerTorque = 317000.0f / (2.0f * kPi * 5000.0f / 60.0f);
  // Rising, 2000 rpm is half way to the peak, which gives 1 - 0.5² = 0.75 of 664. Falling, the
  // loss grows with the square of the distance from 4000 rpm: 58.6 at 5000, so 58.6 x 2.4² = 337.5
  // at 6400, leaving 326.5. The limit itself still delivers torque; one rpm more gives none and
  // drops the throttle to 0.3.
  for (const TorqueCase& c : {TorqueCase{0.0f, 0.0f, false}, TorqueCase{2000.0f, 664.0f * 0.75f, false},
                              TorqueCase{3999.0f, 664.0f, false}, TorqueCase{4000.0f, 664.0f, false},
                              TorqueCase{5000.0f, peakPowerTorque, false}, TorqueCase{6400.0f, 326.5f, false},
                              TorqueCase{6401.0f, 0.0f, true}, TorqueCase{-10.0f, 0.0f, false}}) {
    SCOPED_TRACE(c.rpm);
    Drivetrain d;
    d.throttle = 1.0f;
    d.rpm = c.rpm;
    EXPECT_NEAR(d.CalcEngineTorque(), c.torque, 0.5f);
    EXPECT_EQ(d.throttle, c.limited ? 0.3f : 1.0f);
  }
}

TEST(EngineTorque, TheFallingBranchNeverGoesNegative) {
  Drivetrain d;
  // Lifts the limiter out of the way, so that the zero at 15000 rpm comes from the falling
  // parabola. Unclamped it would be 664 - 58.6 x 11², far below zero.
  d.maxRPM = 20000.0f;
  d.rpm = 15000.0f;
  EXPECT_EQ(d.CalcEngineTorque(), 0.0f);
  // Here the same branch gives 664 - 58.6 x 0.5², about 649, which lies between the two bounds
  // below.
  d.rpm = 4500.0f;
  EXPECT_LT(d.CalcEngineTorque(), d.maxTorque) << "falling above the torque peak";
  EXPECT_GT(d.CalcEngineTorque(), 600.0f);
}

struct ManualShift {
  const char* what;
  int gear;
  float rpm;
  bool up;
  int after;
};

TEST(GearShift, GuardsOfGearUpAndGearDown) {
  // The down-shift bound is 80% of the 6400 rpm limit: 5119 passes and 5120 does not. Going up,
  // high revs only block leaving reverse, since first to second is allowed at the same 6000 rpm.
  for (const ManualShift& c : {
           ManualShift{"neutral to first", 1, 5200.0f, true, 2},
           ManualShift{"first to second", 2, 6000.0f, true, 3},
           ManualShift{"nothing above the top gear", kTopGear, 1000.0f, true, kTopGear},
           ManualShift{"out of reverse at low revs", 0, 1000.0f, true, 1},
           ManualShift{"not out of reverse at 6000 rpm", 0, 6000.0f, true, 0},
           ManualShift{"down at low revs", 3, 5119.0f, false, 2},
           ManualShift{"no down-shift that would over-rev", 3, 5120.0f, false, 3},
           ManualShift{"not from neutral to reverse at 5200 rpm", 1, 5200.0f, false, 1},
           ManualShift{"neutral to reverse at low revs", 1, 900.0f, false, 0},
           ManualShift{"nothing below reverse", 0, 900.0f, false, 0},
       }) {
    SCOPED_TRACE(c.what);
    // No game is needed here, because the guards depend only on the gear, the revs and the number
    // of ratios.
    Drivetrain d;
    d.gearRatios = kRatios;
    d.gear = c.gear;
    d.rpm = c.rpm;
    c.up ? d.GearUp() : d.GearDown();
    EXPECT_EQ(d.gear, c.after);
  }
}

// The top gear follows from the length of the ratio list, so a shift up from the last entry must
// not index past its end.
TEST(GearShift, WithOnlyReverseAndNeutralNeutralIsTheTop) {
  Drivetrain d;
  d.gearRatios = {-3.0f, 0.0f};
  d.gear = 1;
  d.GearUp();
  EXPECT_EQ(d.gear, 1);
}

// A car body with the drivetrain and no wheels: the engine runs and drives nothing.
class DrivetrainStep : public ::testing::Test {
 protected:
  // `gearbox` < 0 leaves the setting unset.
  Drivetrain& Build(int gearbox) {
    if (gearbox >= 0) keys::Write(game.engine().store(), keys::kGearbox, gearbox);
    Drivetrain* d = nullptr;
    game.Load([&d](Scene& s) {
      GameObject* car = s.CreateObject("car");
      car->AddComponent<Rigidbody>()->SetMass(1500.0f);
      d = car->AddComponent<Drivetrain>();
      d->gearRatios = kRatios;
    });
    return *d;
  }
  void Step() { game.Run(1, kStep); }
  // Presses a key for one frame, as the window would, then lets it go.
  void Tap(Key key) {
    game.engine().SetFrameScript([key](Engine& e) { e.input().SetKey(key, true); });
    game.Run(1);
    game.engine().SetFrameScript([key](Engine& e) { e.input().SetKey(key, false); });
    game.Run(1);
    game.engine().SetFrameScript(nullptr);
  }
  test::HeadlessGame game;
};

// The row's limit comes last with a default, so that only the rows about the 80% rule need to give
// it.
struct AutoShift {
  const char* what;
  int mode;
  int gear;
  float rpm, throttle;
  int after;
  float maxRPM = 6400.0f;
};
// GoogleTest finds this by argument type and prints the row's description instead of its raw
// bytes.
void PrintTo(const AutoShift& c, std::ostream* os) { *os << c.what; }

const AutoShift kAutoShifts[] = {
    // Mode 0: up above the torque peak (4000 rpm), down below 4000 - 0.62 (4000 - 800) = 2016 rpm.
    {"mode 0 engages first from neutral", 0, 1, 4001.0f, 1.0f, 2},
    {"mode 0 up above the peak", 0, 3, 4001.0f, 0.5f, 4},
    {"mode 0 not at the peak itself", 0, 3, 4000.0f, 1.0f, 3},
    {"mode 0 no up-shift without throttle", 0, 3, 4500.0f, 0.0f, 3},
    {"mode 0 never leaves reverse", 0, 0, 4500.0f, 1.0f, 0},
    {"mode 0 nothing above the top", 0, kTopGear, 4500.0f, 1.0f, kTopGear},
    {"mode 0 down below 2016 rpm", 0, 3, 2015.0f, 0.0f, 2},
    {"mode 0 not at 2017 rpm", 0, 3, 2017.0f, 0.0f, 3},
    {"mode 0 any throttle holds the gear", 0, 4, 1500.0f, 0.01f, 4},
    {"mode 0 first gear is the lowest", 0, 2, 1500.0f, 0.0f, 2},
    {"mode 0 no down-shift above 80% of the limit", 0, 4, 2000.0f, 0.0f, 4, 2400.0f},
    // Mode 1: up above 4000 + 2000 rpm, down below 4000 - 0.5 x 2000 = 3000 rpm.
    {"mode 1 neutral revs on at 5999 rpm", 1, 1, 5999.0f, 1.0f, 1},
    {"mode 1 engages first above 6000 rpm", 1, 1, 6001.0f, 1.0f, 2},
    {"mode 1 up above 6000 rpm", 1, 4, 6001.0f, 1.0f, 5},
    {"mode 1 holds the gear at 5000 rpm", 1, 4, 5000.0f, 1.0f, 4},
    {"mode 1 down below 3000 rpm", 1, 4, 2999.0f, 0.0f, 3},
    {"mode 1 not at 3001 rpm", 1, 4, 3001.0f, 0.0f, 4},
    {"mode 1 any throttle holds the gear", 1, 4, 2000.0f, 0.2f, 4},
    {"mode 1 never leaves reverse", 1, 0, 6500.0f, 1.0f, 0},
    // A throttle too light for the free engine to rev past the up-shift point engages first at once.
    {"mode 1 engages first at once when the free engine cannot rev on", 1, 1, 2000.0f, 0.1f, 2},
    {"mode 0 likewise", 0, 1, 2000.0f, 0.1f, 2},
    {"mode 1 without throttle stays in neutral", 1, 1, 2000.0f, 0.0f, 1},
    {"mode 1 no down-shift above 80% of the limit", 1, 4, 2500.0f, 0.0f, 4, 3000.0f},
    // Manual, and any other value: no automatic shifting.
    {"manual holds first at 7000 rpm", 2, 2, 7000.0f, 1.0f, 2},
    {"manual holds fourth at 1000 rpm", 2, 5, 1000.0f, 0.0f, 5},
    {"manual holds neutral", 2, 1, 6500.0f, 1.0f, 1},
    {"an unknown mode does not shift", 5, 3, 7000.0f, 1.0f, 3},
};

class AutomaticShifting : public DrivetrainStep, public ::testing::WithParamInterface<AutoShift> {};

TEST_P(AutomaticShifting, FollowsTheModesRules) {
  const AutoShift& c = GetParam();
  Drivetrain& d = Build(c.mode);
  if (c.mode <= Drivetrain::kManual) {
    ASSERT_EQ(d.gearboxMode, c.mode) << "read from \"kpp\"";
  }
  d.gearboxMode = c.mode;  // a stored mode beyond the three is replaced when read, so it is set here
  d.maxRPM = c.maxRPM;
  d.gear = c.gear;
  d.rpm = c.rpm;
  d.throttle = c.throttle;
  Step();
  EXPECT_EQ(d.gear, c.after);
}
INSTANTIATE_TEST_SUITE_P(Cases, AutomaticShifting, ::testing::ValuesIn(kAutoShifts), test::CaseName());

TEST_F(DrivetrainStep, TheModeDefaultsToTheLateAutomatic) {
  EXPECT_EQ(Build(-1).gearboxMode, Drivetrain::kShiftLate);
}

TEST_F(DrivetrainStep, TheEngineStartsAtIdleAndRevsFreelyInNeutralUntilFirstEngages) {
  Drivetrain& d = Build(1);
  EXPECT_EQ(d.gear, Drivetrain::kNeutralGear);
  EXPECT_EQ(d.rpm, 0.0f);
  Step();
  EXPECT_NEAR(d.rpm, 800.0f, 1.0f) << "idle";
  float last = d.rpm;
  int steps = 0;
  // Bounded, so that an engine that never reaches the shift point fails the check below instead of
  // looping on.
  while (d.gear == Drivetrain::kNeutralGear && steps < 200) {
    d.throttle = 1.0f;
    Step();
    ++steps;
    // The step that engages first is left out, since from then on the revs are no longer those of
    // the free engine. `last` therefore keeps the final neutral revs, the ones that triggered the
    // shift.
    if (d.gear == Drivetrain::kNeutralGear) {
      EXPECT_GT(d.rpm, last) << "full throttle revs the free engine";
      last = d.rpm;
    }
  }
  EXPECT_EQ(d.gear, Drivetrain::kFirstGear);
  EXPECT_GT(last, d.torqueRPM + d.UpRPM) << "first engages once the revs pass 6000";
}

TEST_F(DrivetrainStep, WithoutThrottleTheFreeEngineFallsBackToIdle) {
  // Manual mode keeps the car in neutral however high the revs go.
  Drivetrain& d = Build(Drivetrain::kManual);
  for (int i = 0; i < 10; ++i) {
    d.throttle = 1.0f;
    Step();
  }
  ASSERT_GT(d.rpm, 3000.0f);
  for (int i = 0; i < 400; ++i) {
    const float before = d.rpm;
    d.throttle = 0.0f;  // as the car controller writes it every frame
    Step();
    // Not strictly less, because the revs stop changing once they reach idle.
    EXPECT_LE(d.rpm, before);
  }
  EXPECT_NEAR(d.rpm, 800.0f, 1.0f);
}

TEST_F(DrivetrainStep, TheRevLimiterHoldsTheFreeEngineBelowTheLimit) {
  Drivetrain& d = Build(Drivetrain::kManual);
  float top = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // Written anew for each step, because the limiter lowers the throttle to 0.3 when it cuts in.
    d.throttle = 1.0f;
    Step();
    top = std::max(top, d.rpm);
  }
  // The free engine gains up to maxTorque / engineInertia x dt per step, about 420 rpm.
  const float oneStep = d.maxTorque / d.engineInertia * kStep * 60.0f / (2.0f * kPi);
  // The limiter acts only above the limit, so the revs have to cross it once before they are held.
  EXPECT_GT(top, d.maxRPM);
  EXPECT_LT(top, d.maxRPM + oneStep) << "one step past the limit at most";
}

struct Launch {
  const char* what;
  int mode, gear;
  float throttle;
  float rpm;  // after one step at rest
};
void PrintTo(const Launch& c, std::ostream* os) { *os << c.what; }

// Idle is 800 rpm and the offset 500, so mode 0 reaches 800 + 166.7 = 966.7 and mode 1 reaches
// 1300. The reverse row at half throttle expects the same revs as full throttle in first: the
// launch depends on there being throttle, not on how much.
const Launch kLaunches[] = {
    {"mode 0 first gear: idle plus a third of the offset", 0, 2, 1.0f, 800.0f + 500.0f / 3.0f},
    {"mode 0 reverse likewise", 0, 0, 0.5f, 800.0f + 500.0f / 3.0f},
    {"mode 1 first gear: idle plus the offset", 1, 2, 1.0f, 1300.0f},
    {"mode 1 reverse likewise", 1, 0, 1.0f, 1300.0f},
    {"no throttle, no launch", 1, 2, 0.0f, 800.4f},
    {"second gear has no launch", 1, 3, 1.0f, 800.4f},
};

class LaunchRevs : public DrivetrainStep, public ::testing::WithParamInterface<Launch> {};

TEST_P(LaunchRevs, RaiseTheRevsInFirstAndReverse) {
  const Launch& c = GetParam();
  Drivetrain& d = Build(c.mode);
  d.gear = c.gear;
  d.throttle = c.throttle;
  Step();
  EXPECT_NEAR(d.rpm, c.rpm, 0.1f);
}
INSTANTIATE_TEST_SUITE_P(Cases, LaunchRevs, ::testing::ValuesIn(kLaunches), test::CaseName());

TEST_F(DrivetrainStep, TheManualLaunchLetsTheRevsFallFortyPerStep) {
  Drivetrain& d = Build(Drivetrain::kManual);
  while (d.rpm < 4000.0f) {
    d.throttle = 1.0f;
    Step();
  }
  const float held = d.rpm;  // the neutral revs the launch starts from
  d.throttle = 0.0f;
  Step();  // still neutral: the engine falls a little and the step remembers `held`
  d.GearUp();
  ASSERT_EQ(d.gear, Drivetrain::kFirstGear);
  float expected = held;
  // Stops while the next fall of 40 would still end above idle. From 4100 rpm, for example, 82
  // steps lead to 820, and one more would undershoot 800.
  while (expected - 40.0f > d.minRPM + 1.0f) {
    Step();
    expected -= 40.0f;
    ASSERT_NEAR(d.rpm, expected, 0.01f);
  }
  // At most 41 rpm above idle remain, less than two falls of 40, so three steps are enough to
  // settle.
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_NEAR(d.rpm, d.minRPM, 1.0f) << "at rest the revs settle at idle";
}

TEST_F(DrivetrainStep, ManualGearKeysShiftOnlyInManualMode) {
  for (int mode : {Drivetrain::kShiftLate, Drivetrain::kManual}) {
    SCOPED_TRACE(mode);
    Drivetrain& d = Build(mode);
    // One set of expectations serves both modes: in manual the gear goes 1, 2, 3 and back to 2,
    // while in the automatic the keys change nothing and it stays at 1.
    const int up = mode == Drivetrain::kManual ? 1 : 0;
    Tap(Key::Z);
    EXPECT_EQ(d.gear, Drivetrain::kNeutralGear + up);
    Tap(Key::Z);
    EXPECT_EQ(d.gear, Drivetrain::kNeutralGear + 2 * up);
    Tap(Key::X);
    EXPECT_EQ(d.gear, Drivetrain::kNeutralGear + up);
  }
}

TEST_F(DrivetrainStep, ABadGearSetIsReportedOnceAndTheDrivetrainStaysOut) {
  // The fixture's game already exists, so this captures what loading and running log, and is gone
  // again before the game is.
  test::LogCapture log;
  Drivetrain* d = nullptr;
  game.Load([&d](Scene& s) {
    GameObject* car = s.CreateObject("car");
    car->AddComponent<Rigidbody>();
    d = car->AddComponent<Drivetrain>();
    d->gearRatios = {-3.0f, 0.0f};  // no forward gear
  });
  // Five frames, so that a drivetrain that kept checking its gears would log more than the one
  // error.
  game.Run(5);
  EXPECT_EQ(log.At(log::Level::Error).size(), 1u);
  EXPECT_FALSE(d->enabled());
}

}  // namespace
}  // namespace rv
