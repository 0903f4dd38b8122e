// The car controller with the body moving: reverse driving, traction control and stability
// braking; and the whole car resting on the test track.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/road/TestTrack.h"
#include "support/CaseName.h"
#include "vehicle/CarBench.h"

namespace rv {
namespace {

using test::AllOff;
using test::AllOn;
using test::CarBench;

// The first test lets the complete car settle on the track; the others use the floating bench,
// where the body's speed, the gear and the slip are set by hand and the controller's answer is
// read after one or a few frames. Two tables carry most of the cases: one for the pedals and
// reverse driving, one for traction control and stability braking. Their rows list the inputs
// first and then what the frame must leave behind. The bench must be brought into the starting
// state before the inputs of the measured frame are set, because the controller carries its brake
// and its reverse driving over from frame to frame.
constexpr float kKmh = 1.0f / kMsToKmh;

TEST(OnTheTrack, AtRestEveryWheelCarriesItsShareHalfCompressed) {
  test::HeadlessGame game;
  game.Load(content::BuildTestTrack);
  // Time for the springs to settle, so that compression and wheel speed are those of a car at
  // rest.
  game.RunSeconds(3.0f);
  // The track builder places the car itself, so the test has to look it up by its tag.
  GameObject* car = game.scene().FindWithTag(content::kPlayerTag);
  ASSERT_NE(car, nullptr);
  for (const Wheel* w : car->GetComponent<CarController>()->wheels) {
    SCOPED_TRACE(w->gameObject().name);
    EXPECT_TRUE(w->onGround);
    EXPECT_NEAR(w->compression, 0.5f, 0.03f);
    EXPECT_NEAR(w->angularVelocity, 0.0f, 0.05f);
  }
  EXPECT_LT(Magnitude(car->GetComponent<Rigidbody>()->velocity()), 0.01f) << "the handbrake holds it";
}

// At rest the handbrake holds the car, standing exactly still, and first gear has to pull it away:
// in the late automatic at every throttle sensitivity the garage offers, and in the early one at
// the comfort preset's.
TEST(OnTheTrack, PullsAwayAtTheThrottleSensitivitiesTheGarageOffers) {
  struct Case {
    int mode;
    float accel;
  };
  const Case cases[] = {{Drivetrain::kShiftLate, keys::kPedalSensitivities.lo},
                        {Drivetrain::kShiftLate, 0.4f},
                        {Drivetrain::kShiftLate, keys::kPedalSensitivities.hi},
                        {Drivetrain::kShiftAtTorquePeak, 0.82f},
                        {Drivetrain::kShiftAtTorquePeak, keys::kPedalSensitivities.hi}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", accel " + std::to_string(c.accel));
    test::HeadlessGame game;
    keys::Write(game.engine().store(), keys::kGearbox, c.mode);
    keys::Write(game.engine().store(), keys::kAccel, c.accel);
    game.Load(content::BuildTestTrack);
    game.RunSeconds(2.0f);
    GameObject* car = game.scene().FindWithTag(content::kPlayerTag);
    ASSERT_NE(car, nullptr);
    game.engine().input().SetKey(Key::Up, true);
    game.RunSeconds(10.0f);
    EXPECT_GE(car->GetComponent<Drivetrain>()->gear, Drivetrain::kFirstGear);
    EXPECT_GT(Magnitude(car->GetComponent<Rigidbody>()->velocity()), 2.0f * kKmh);
  }
}

struct Pedal {
  const char* what;
  int mode;
  bool reversing;  // reverse driving before the frame
  float speed;     // m/s along the car
  bool accelerator, brake;
  int frames;
  // What the frame leaves.
  int gear;
  // The results carry an underscore where the pedal of the same name is already among the inputs.
  float throttle, brake_;
  bool reversingLamps, stopLamps;
};
void PrintTo(const Pedal& c, std::ostream* os) { *os << c.what; }

constexpr int kSecond = Drivetrain::kFirstGear + 1;  // the gear a forward case starts in
// Neither 0 nor 1, so a brake carried over from the frame before can be told from one that this
// frame wrote.
constexpr float kLastBrake = 0.6f;                   // the brake of the frame before

// Selecting reverse needs an automatic mode, the brake pedal alone and a speed between the 0.1 m/s
// that works and the 0.2 that does not. That frame already opens the throttle but leaves the old
// 0.6 on the brakes; the next one clears it. While reversing, the pedals swap roles: the brake
// pedal drives, and the accelerator brakes until the car is slow enough to select first.
const Pedal kPedals[] = {
    {"mode 1: the brake at 0.1 m/s selects reverse; the brake keeps last frame's value", 1, false, 0.1f,
     false, true, 1, Drivetrain::kReverseGear, 1.0f, kLastBrake, true, true},
    {"mode 0 likewise", 0, false, 0.1f, false, true, 1, Drivetrain::kReverseGear, 1.0f, kLastBrake, true,
     true},
    {"the next frame the brake pedal only drives backwards", 1, true, -1.0f, false, true, 1,
     Drivetrain::kReverseGear, 1.0f, 0.0f, true, false},
    {"the brake at 0.2 m/s brakes", 1, false, 0.2f, false, true, 1, kSecond, 0.0f, 1.0f, false, true},
    {"both pedals at rest: no reverse", 1, false, 0.0f, true, true, 1, kSecond, 1.0f, 1.0f, false, true},
    {"manual: the brake at rest only brakes", 2, false, 0.0f, false, true, 1, kSecond, 0.0f, 1.0f, false,
     true},
    {"reversing, the accelerator brakes at 3 m/s", 1, true, -3.0f, true, false, 1, Drivetrain::kReverseGear,
     0.0f, 1.0f, true, true},
    {"reversing, the accelerator below 0.14 m/s selects first", 1, true, -0.1f, true, false, 1,
     Drivetrain::kFirstGear, 1.0f, 0.0f, false, false},
    {"reversing, no pedal: neither throttle nor brake", 1, true, -2.0f, false, false, 1,
     Drivetrain::kReverseGear, 0.0f, 0.0f, true, false},
    {"manual ends reverse driving: from the next frame the brake pedal brakes", 2, true, -1.0f, false, true,
     2, Drivetrain::kReverseGear, 0.0f, 1.0f, true, true},
    {"forward, the accelerator drives", 1, false, 5.0f, true, false, 1, kSecond, 1.0f, 0.0f, false, false},
};

class ReverseDriving : public ::testing::TestWithParam<Pedal> {};

TEST_P(ReverseDriving, FollowsTheStateTable) {
  const Pedal& c = GetParam();
  CarBench car([](Store& s) { keys::Write(s, keys::kESP, CarController::kNoAids); });
  Drivetrain& d = *car.drivetrain;
  CarController& ctl = *car.controller;
  d.gear = kSecond;
  if (c.reversing) {
    d.gearboxMode = Drivetrain::kShiftLate;
    car.Hold(Key::Down);
    car.Frame();
    car.Hold(Key::Down, false);
    ASSERT_EQ(d.gear, Drivetrain::kReverseGear);
  }
  d.gearboxMode = c.mode;
  car.Speed(c.speed);
  ctl.brake = kLastBrake;
  car.Hold(Key::Up, c.accelerator);
  car.Hold(Key::Down, c.brake);
  car.Frames(c.frames);
  EXPECT_EQ(d.gear, c.gear);
  EXPECT_EQ(d.throttle, c.throttle);
  EXPECT_EQ(ctl.brake, c.brake_);
  EXPECT_EQ(car.wheel(3).brake, c.brake_) << "the wheels get the brake";
  EXPECT_EQ(AllOn(ctl.BackLight), c.reversingLamps);
  EXPECT_EQ(AllOn(ctl.stop), c.stopLamps);
  EXPECT_TRUE(c.reversingLamps || AllOff(ctl.BackLight));
}
INSTANTIATE_TEST_SUITE_P(Cases, ReverseDriving, ::testing::ValuesIn(kPedals), test::CaseName());

struct Aid {
  const char* what;
  bool accelerator, brake;
  float brakeSetting;
  Key steer;  // held for a while before, Key::Unknown for straight ahead
  float kmh;
  float drivetrainSlip;
  std::array<float, 4> slip;
  // What the frame leaves.
  float throttle;
  std::array<float, 4> brakes;
  bool lamp;
};
void PrintTo(const Aid& c, std::ostream* os) { *os << c.what; }

constexpr float S = 0.77f;  // the stability brake
constexpr Key L = Key::Left, R = Key::Right, N = Key::Unknown;

const Aid kAids[] = {
    {"traction control cuts the throttle from 8% slip",
     true,
     false,
     1.0f,
     N,
     60,
     0.08f,
     {},
     0.12f,
     {},
     false},
    {"below 8% the throttle passes", true, false, 1.0f, N, 60, 0.079f, {}, 1.0f, {}, false},
    {"wheel spin backwards counts too", true, false, 1.0f, N, 60, -0.1f, {}, 0.12f, {}, false},
    {"no throttle, no traction control", false, false, 1.0f, N, 60, 0.5f, {}, 0.0f, {}, false},
    {"left: wheel 1 braked when wheel 2 slips more",
     false,
     false,
     1.0f,
     L,
     60,
     0,
     {0, 0.05f, 0.1f, 0},
     0,
     {0, S, 0, 0},
     false},
    {"left: wheel 2 braked when wheel 1 slips more",
     false,
     false,
     1.0f,
     L,
     60,
     0,
     {0, 0.1f, 0.05f, 0},
     0,
     {0, 0, S, 0},
     false},
    {"right: wheel 0 braked when wheel 3 slips more",
     false,
     false,
     1.0f,
     R,
     60,
     0,
     {0.05f, 0, 0, 0.1f},
     0,
     {S, 0, 0, 0},
     false},
    {"right: wheel 3 braked when wheel 0 slips more, and only this test lights the lamp",
     false,
     false,
     1.0f,
     R,
     60,
     0,
     {0.1f, 0, 0, 0.05f},
     0,
     {0, 0, 0, S},
     true},
    {"the other diagonal does not count in a left turn",
     false,
     false,
     1.0f,
     L,
     60,
     0,
     {0.3f, 0, 0, 0.05f},
     0,
     {},
     false},
    {"the slip must differ by more than 0.018",
     false,
     false,
     1.0f,
     L,
     60,
     0,
     {0, 0.05f, 0.067f, 0},
     0,
     {},
     false},
    {"slip signs do not matter", false, false, 1.0f, L, 60, 0, {0, -0.05f, -0.1f, 0}, 0, {0, S, 0, 0}, false},
    {"not below 40 km/h", false, false, 1.0f, L, 39, 0, {0, 0.05f, 0.2f, 0}, 0, {}, false},
    {"from 40 km/h", false, false, 1.0f, L, 41, 0, {0, 0.05f, 0.2f, 0}, 0, {0, S, 0, 0}, false},
    {"not straight ahead", false, false, 1.0f, N, 60, 0, {0, 0.05f, 0.2f, 0}, 0, {}, false},
    {"not under full brake", false, true, 1.0f, L, 60, 0, {0, 0.05f, 0.2f, 0}, 0, {1, 1, 1, 1}, false},
    {"under part brake the braked wheel gets 0.77, the others the pedal",
     false,
     true,
     0.5f,
     L,
     60,
     0,
     {0, 0.05f, 0.2f, 0},
     0,
     {0.5f, S, 0.5f, 0.5f},
     false},
    {"traction control and stability braking together",
     true,
     false,
     1.0f,
     R,
     60,
     0.2f,
     {0.1f, 0, 0, 0.05f},
     0.12f,
     {0, 0, 0, S},
     true},
};

class DriverAids : public ::testing::TestWithParam<Aid> {};

TEST_P(DriverAids, TractionControlAndStabilityBraking) {
  const Aid& c = GetParam();
  CarBench car([&c](Store& s) {
    keys::Write(s, keys::kESP, CarController::kAllAids);
    keys::Write(s, keys::kBrake, c.brakeSetting);
  });
  car.drivetrain->gear = kSecond;
  car.Speed(c.kmh * kKmh);
  car.Hold(Key::Up, c.accelerator);
  car.Hold(Key::Down, c.brake);
  if (c.steer != N) car.Hold(c.steer);
  car.Frames(30);  // the steering moves well past 0.1
  car.drivetrain->slipRatio = c.drivetrainSlip;
  for (int i = 0; i < 4; ++i) car.wheel(i).slipRatio = c.slip[i];
  car.Frames(3);  // the slip lasts over more than one physics step
  EXPECT_EQ(car.drivetrain->throttle, c.throttle);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(car.wheel(i).brake, c.brakes[i]) << "wheel " << i;
  EXPECT_EQ(car.controller->stabilityLampUntil > 0.0f, c.lamp);
}
INSTANTIATE_TEST_SUITE_P(Cases, DriverAids, ::testing::ValuesIn(kAids), test::CaseName());

// One physics step per frame, with the powered wheels' slip after it, and the throttle traction
// control leaves.
struct SpinStep {
  float slip;
  float throttle;
};
struct Spin {
  const char* what;
  std::vector<SpinStep> steps;
};
const Spin kSpins[] = {
    {"a lone peak is let through", {{0.0f, 1.0f}, {0.1f, 1.0f}, {0.0f, 1.0f}}},
    {"a spin that lasts is cut from its second step", {{0.05f, 1.0f}, {0.1f, 0.12f}, {0.1f, 0.12f}}},
    {"a spin that grows out of a slip is cut at once", {{0.0f, 1.0f}, {0.05f, 1.0f}, {0.09f, 0.12f}}},
    {"a backward spin that lasts is cut too", {{-0.05f, 1.0f}, {-0.1f, 0.12f}}},
    {"the flutter of the wheels' spin at speed is let through",
     {{-0.06f, 1.0f}, {0.099f, 1.0f}, {-0.06f, 1.0f}, {0.099f, 1.0f}, {0.01f, 1.0f}, {0.09f, 1.0f}}},
};

class TractionControl : public ::testing::TestWithParam<Spin> {};

TEST_P(TractionControl, CutsTheThrottleForAWheelSpinThatLasts) {
  CarBench car([](Store& s) { keys::Write(s, keys::kESP, CarController::kAllAids); });
  car.drivetrain->gear = kSecond;
  car.Speed(200 * kKmh);
  car.Hold(Key::Up);
  const float step = car.game.engine().time().fixedDeltaTime;
  car.Frames(3);
  const std::vector<SpinStep>& steps = GetParam().steps;
  for (size_t n = 0; n < steps.size(); ++n) {
    car.drivetrain->slipRatio = steps[n].slip;
    car.game.Run(1, step);
    EXPECT_EQ(car.drivetrain->throttle, steps[n].throttle) << "step " << n;
  }
}
INSTANTIATE_TEST_SUITE_P(Steps, TractionControl, ::testing::ValuesIn(kSpins), test::CaseName());

TEST(DriverAids, TheStabilityLampStaysLitFor012SecondsOfRealTime) {
  CarBench car([](Store& s) { keys::Write(s, keys::kESP, CarController::kAllAids); });
  car.Speed(60 * kKmh);
  car.Hold(R);
  car.Frames(30);
  car.wheel(0).slipRatio = 0.1f;
  car.Frame();
  const float lit = car.game.engine().time().realtimeSinceStartup;
  ASSERT_GT(car.controller->stabilityLampUntil, 0.0f);
  car.wheel(0).slipRatio = 0.0f;
  while (car.controller->stabilityLampUntil > 0.0f &&
         car.game.engine().time().realtimeSinceStartup < lit + 1.0f)
    car.Frame();
  EXPECT_NEAR(car.game.engine().time().realtimeSinceStartup - lit, 0.12f, test::HeadlessGame::kFrameStep);
}

// The phone held at rest in each of the poses players drive in: calibrated there, the car goes
// straight on the track however the phone leans, and a roll from the pose steers to the side the
// phone's end dips. Uncalibrated, the same sideways pose would turn the car.
TEST(OnTheTrack, TiltCalibratedInTheHeldPoseDrivesStraightThereAndARollFromItSteers) {
  struct Case {
    const char* pose;
    Quat phone;  // the phone's frame in the world, which pulls down
    bool steersUncalibrated;
  };
  const Case cases[] = {
      {"upright", kIdentity, false},
      {"reclined 30 degrees", AngleAxis(30.0f, kRight), false},
      {"rolled 30 degrees", AngleAxis(30.0f, kForward), true},
      {"lying flat", AngleAxis(90.0f, kRight), false},
  };
  // The gravity the phone feels, in g, in its own frame.
  auto felt = [](const Quat& phone) { return glm::inverse(phone) * Vec3(0.0f, -1.0f, 0.0f); };
  constexpr float kRoll = 15.0f;  // degrees from the neutral pose
  for (const Case& c : cases) {
    for (bool calibrated : {true, false}) {
      if (!calibrated && !c.steersUncalibrated) continue;
      SCOPED_TRACE(std::string(c.pose) + (calibrated ? ", calibrated" : ", not calibrated"));
      test::HeadlessGame game;
      keys::Write(game.engine().store(), keys::kTiltSteering, 1);
      game.Load(content::BuildTestTrack);
      GameObject* car = game.scene().FindWithTag(content::kPlayerTag);
      ASSERT_NE(car, nullptr);
      Input& in = game.engine().input();
      in.SetAcceleration(felt(c.phone));
      game.RunSeconds(1.0f);
      if (calibrated) car->GetComponent<RunController>()->CalibrateTilt();
      const float startX = car->transform().position().x;
      in.SetKey(Key::Up, true);
      game.RunSeconds(6.0f);
      const auto* controller = car->GetComponent<CarController>();
      const float drift = car->transform().position().x - startX;
      if (!calibrated) {
        EXPECT_GT(std::fabs(drift), 5.0f) << "the sideways pose turns an uncalibrated car";
        continue;
      }
      EXPECT_NEAR(controller->Steering(), 0.0f, 0.002f);
      EXPECT_LT(std::fabs(drift), 0.5f) << "m sideways over six seconds";
      EXPECT_GT(Magnitude(car->GetComponent<Rigidbody>()->velocity()), 10.0f) << "it drove";
      for (float side : {1.0f, -1.0f}) {
        // The roll about the world's forward axis that dips the phone's right end for side +1.
        const float sign = (AngleAxis(kRoll, kForward) * c.phone * kRight).y < 0.0f ? 1.0f : -1.0f;
        in.SetAcceleration(felt(AngleAxis(side * sign * kRoll, kForward) * c.phone));
        game.RunSeconds(0.5f);
        EXPECT_NEAR(controller->Steering(), side * 0.54f * std::sin(kRoll * kDegToRad), 0.002f)
            << (side > 0.0f ? "right" : "left");
      }
    }
  }
}

TEST(Steering, SteersSlowerAtSpeed) {
  CarBench car;
  car.Speed(20.0f);
  car.Hold(Key::Right);
  // One frame from straight ahead, so the steering equals a single step. At 20 m/s full lock takes
  // 1.2 + 2.0 = 3.2 s, against 1.2 s at rest.
  car.Frame();
  // 1 / (steerTimeBase + v x veloSteerTime) per second.
  EXPECT_NEAR(car.wheel(0).steering, test::HeadlessGame::kFrameStep / (1.2f + 20.0f * 0.1f), 1e-5f);
}

}  // namespace
}  // namespace rv
