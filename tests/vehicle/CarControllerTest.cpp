// The car controller: steering, the pedals and reverse driving, the handbrake, the driver aids, the
// lamps and the end of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "play/BonusLevelRules.h"
#include "support/LogCapture.h"
#include "vehicle/CarBench.h"
#include "vehicle/SoundController.h"

namespace rv {
namespace {

using test::AllOff;
using test::AllOn;
using test::CarBench;

// The tests build the player car on a bench where it floats and its wheels and drivetrain are
// disabled, put keys, revs, slip or gear in place by hand, run whole frames and read back what the
// car controller wrote. Stored settings are written before the car exists, because it reads some
// of them while it is being made. Since the disabled parts do not run, a value set on them stays
// until the controller or the test changes it. Results come back through the wheels, the run's
// record, the lamps and the run state. The last test does without the bench and gives a bare
// object a controller.
constexpr float kFrame = test::HeadlessGame::kFrameStep;

TEST(Steering, ButtonsSteerAwayAtOneOverSteerTimePerSecondAndStopExactlyAtFullLock) {
  CarBench car;
  car.Hold(Key::Right);
  float last = 0.0f;
  int frames = 0;
  while (car.wheel(0).steering < 1.0f && frames < 200) {
    car.Frame();
    ++frames;
    const float s = car.wheel(0).steering;
    if (s < 1.0f) {
      EXPECT_NEAR(s - last, kFrame / 1.2f, 1e-5f) << frames;
    }
    last = s;
  }
  EXPECT_EQ(car.wheel(0).steering, 1.0f);
  EXPECT_NEAR(frames, 1.2f / kFrame, 1.0f);
  car.Frames(5);
  EXPECT_EQ(car.wheel(0).steering, 1.0f) << "never past full lock";
  EXPECT_EQ(car.controller->Steering(), 1.0f) << "the driver camera follows";
}

TEST(Steering, WithoutAReleaseTimeTheSteeringReturnsToCentreInOneFrame) {
  CarBench car;
  car.Hold(Key::Left);
  car.Frames(100);
  // Asserted first, so that the single frame below is known to cover the whole way back from full
  // lock.
  ASSERT_EQ(car.wheel(0).steering, -1.0f);
  car.Hold(Key::Left, false);
  car.Frame();
  EXPECT_EQ(car.wheel(0).steering, 0.0f);
}

// With a release time, steering back towards the centre goes 1.95 times as fast as steering away,
// whether the button is let go or the other one pressed.
TEST(Steering, ButtonsSteerBackTowardsTheCentreFasterThanAwayByTheirRate) {
  constexpr float kReleaseTime = 1.2f;  // s, as the steer-away time
  struct Case {
    const char* what;
    Key held;    // long enough to steer well off centre
    Key then;    // Key::Unknown: let go
    float rate;  // the next frame's change, in frame lengths over the release time
  };
  const Case cases[] = {
      {"right let go", Key::Right, Key::Unknown, -1.95f},
      {"left let go", Key::Left, Key::Unknown, 1.95f},
      {"right, then left", Key::Right, Key::Left, -1.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarBench car;
    car.controller->steerReturnTimeBase = kReleaseTime;
    car.Hold(c.held);
    car.Frames(30);
    const float before = car.wheel(0).steering;
    car.Hold(c.held, false);
    if (c.then != Key::Unknown) car.Hold(c.then);
    car.Frame();
    EXPECT_NEAR(car.wheel(0).steering - before, c.rate * kFrame / kReleaseTime, 1e-5f);
  }
}

// The stored factor multiplies the time to full lock: 1.2 s x 1.5 = 1.8 s.
TEST(Steering, AHigherSensitivityFactorSteersSlower) {
  CarBench car([](Store& s) { keys::Write(s, keys::kSteerSensitivity, 1.5f); });
  car.Hold(Key::Right);
  car.Frame();
  EXPECT_NEAR(car.wheel(0).steering, kFrame / 1.8f, 1e-6f);
}

TEST(Steering, WhileTimeStandsStillTheSteeringStaysPut) {
  // Steering back with a release time of 0 in a frame of 0 s would be 0/0.
  CarBench car;
  car.Hold(Key::Right);
  car.Frames(30);
  const float held = car.wheel(0).steering;
  car.Hold(Key::Right, false);
  // A paused run is what holds time still; the run controller keeps it still while paused.
  car.run->runState = RunState::kPaused;
  car.game.engine().time().timeScale = 0.0f;
  car.Frames(3);
  EXPECT_EQ(car.wheel(0).steering, held);
  car.run->runState = RunState::kRunning;
  car.game.engine().time().timeScale = 1.0f;
  car.Frame();
  EXPECT_EQ(car.wheel(0).steering, 0.0f);
  EXPECT_TRUE(std::isfinite(car.controller->Steering()));
}

TEST(Steering, TiltFollowsTheMeanOfSevenSamplesAndHoldsItsLastValueBeyondFullLock) {
  CarBench car([](Store& s) { keys::Write(s, keys::kTiltSteering, 1); });
  Input& in = car.game.engine().input();
  in.SetAcceleration(Vec3(0.5f, -1.0f, 0.0f));
  // Far more frames than the seven samples of the mean, so every sample is 0.5 before the tilt
  // changes.
  car.Frames(60);
  EXPECT_NEAR(car.wheel(0).steering, 0.54f * 0.5f, 1e-6f);
  // With k new samples the sum is 3.5 + 2k. Five give 13.5, and 0.54 x 13.5 / 7 = 1.04 is beyond
  // full lock, as is the final 0.54 x 2.5 = 1.35, so the value after four samples has to remain.
  in.SetAcceleration(Vec3(2.5f, -1.0f, 0.0f));
  car.Frames(60);
  // Four new samples give 0.54 x 11.5 / 7 = 0.887; the fifth would pass full lock.
  EXPECT_NEAR(car.wheel(0).steering, 0.54f * 11.5f / 7.0f, 1e-5f);
}

// Rolled from an upright neutral pose, the tilt loses its dead zone first, the rest stretched so a
// quarter turn still reaches the same steering, and the sensitivity divides after that.
TEST(Steering, TiltLosesTheDeadZoneThenTheSensitivityDividesIt) {
  struct Case {
    int deadZone;       // degrees
    float sensitivity;  // "kRule"
    float roll;         // degrees, right positive
    float steering;     // 0.54 x sideways gravity past the dead zone / sensitivity
  };
  const Case cases[] = {
      {0, 1.0f, 10.0f, 0.093770f}, {5, 1.0f, 4.0f, 0.0f},    {5, 1.0f, -4.0f, 0.0f},
      {5, 1.0f, 10.0f, 0.051165f}, {10, 1.0f, 10.0f, 0.0f},  {10, 0.5f, -30.0f, -0.426526f},
      {0, 1.8f, 30.0f, 0.15f},     {15, 1.0f, 90.0f, 0.54f}, {15, 1.0f, -90.0f, -0.54f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deadZone << " degrees dead, " << c.sensitivity << ", rolled "
                                    << c.roll);
    CarBench car([&c](Store& s) {
      keys::Write(s, keys::kTiltSteering, 1);
      keys::Write(s, keys::kTiltDeadZone, c.deadZone);
      keys::Write(s, keys::kSteerSensitivity, c.sensitivity);
    });
    const float r = c.roll * kDegToRad;
    car.game.engine().input().SetAcceleration(Vec3(std::sin(r), -std::cos(r), 0.0f));
    car.Frames(60);
    // The mean of the samples is cut to thousandths.
    EXPECT_NEAR(car.wheel(0).steering, c.steering, 0.0006f / c.sensitivity);
  }
}

TEST(Handbrake, HoldsTheCarWheneverTheEngineIdlesWithoutThrottle) {
  CarBench car([](Store& s) { keys::Write(s, keys::kESP, 0); });
  // The bench's drivetrain does not run and its revs stay where they are, which the controller
  // takes for an idling engine.
  car.Frame();
  EXPECT_EQ(car.wheel(2).handbrake, 1.0f) << "idle, no throttle";
  car.Hold(Key::Up);
  car.Frame();
  EXPECT_EQ(car.wheel(2).handbrake, 1.0f) << "the throttle of the frame before counts";
  // Only now does the controller see the throttle written by the frame before, so releasing the
  // handbrake takes two frames from the key press.
  car.Frame();
  EXPECT_EQ(car.wheel(2).handbrake, 0.0f);
  car.Hold(Key::Up, false);
  car.drivetrain->rpm = 2000.0f;
  // The first of these frames still sees the old throttle; in the second the revs alone have to
  // keep the handbrake off.
  car.Frames(2);
  EXPECT_EQ(car.wheel(2).handbrake, 0.0f) << "the engine above idle";
  car.Hold(Key::Space);
  car.Frame();
  EXPECT_EQ(car.wheel(2).handbrake, 1.0f) << "space";
  car.Hold(Key::Space, false);
  car.controller->handbrakeUI = true;
  car.Frame();
  EXPECT_EQ(car.wheel(3).handbrake, 1.0f) << "the on-screen button";
}

TEST(StageCoefficient, ScalesGripAndBrakeOnce) {
  CarBench car([](Store& s) { keys::Write(s, keys::kBrake, 0.8f); });
  const float grip = car.wheel(1).grip;
  car.controller->stageGripFactor = 1.25f;
  car.Frames(5);
  EXPECT_FLOAT_EQ(car.wheel(1).grip, grip * 1.25f);
  EXPECT_FLOAT_EQ(car.controller->heldBrake, 0.8f * 1.25f);
}

TEST(DriverAids, AStoredSettingOutsideTheRangeIsReportedAndTheDefaultUsed) {
  test::LogCapture log;
  // Any value other than 0, 1 or 2 would leave the wheels without brakes.
  CarBench car([](Store& s) {
    keys::Write(s, keys::kESP, 5);
    keys::Write(s, keys::kGearbox, 2);
  });
  // Each reader names it: the car controller, every wheel and the car's sound.
  EXPECT_EQ(log.At(log::Level::Warning).size(), 2u + car.controller->wheels.size());
  EXPECT_EQ(car.car->GetComponent<SoundController>()->esp, keys::kESP.defaultValue);
  car.Hold(Key::Down);
  car.Frame();
  for (Wheel* w : car.controller->wheels) EXPECT_EQ(w->brake, 1.0f);
}

TEST(StoredSettings, ValuesTheCarCannotDriveWithAreClampedOrDefaultedWithOneWarning) {
  constexpr float kHuge = 3.4e38f;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* key;
    std::variant<int, float> stored;
    float (*used)(const CarBench&);
    float expected;
    size_t warnings;
  };
  const auto gearbox = [](const CarBench& c) { return static_cast<float>(c.drivetrain->gearboxMode); };
  const auto accel = [](const CarBench& c) { return c.controller->heldThrottle; };
  const auto brake = [](const CarBench& c) { return c.controller->heldBrake; };
  const auto steer = [](const CarBench& c) { return c.run->levelSettings.steerSensitivity; };
  const Case cases[] = {
      {"kpp", -1, gearbox, 1.0f, 1},    {"kpp", 7, gearbox, 1.0f, 1},      {"kpp", 2, gearbox, 2.0f, 0},
      {"accel", 0.0f, accel, 1.0f, 1},  {"accel", 0.01f, accel, 0.3f, 1},  {"accel", kHuge, accel, 1.0f, 1},
      {"accel", 0.1f, accel, 0.3f, 1},  {"accel", 0.3f, accel, 0.3f, 0},   {"brake", 0.2f, brake, 0.3f, 1},
      {"accel", kInf, accel, 1.0f, 1},  {"accel", 0.82f, accel, 0.82f, 0}, {"brake", -1.0f, brake, 1.0f, 1},
      {"brake", kHuge, brake, 1.0f, 1}, {"brake", 0.46f, brake, 0.46f, 0}, {"kRule", 0.0f, steer, 1.0f, 1},
      {"kRule", -1.0f, steer, 1.0f, 1}, {"kRule", kInf, steer, 1.0f, 1},   {"kRule", -kInf, steer, 1.0f, 1},
      {"kRule", 1.6f, steer, 1.6f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::visit([](auto v) { return std::to_string(v); }, c.stored));
    test::LogCapture log;
    CarBench car([&c](Store& s) {
      if (const int* i = std::get_if<int>(&c.stored))
        s.SetInt(c.key, *i);
      else
        s.SetFloat(c.key, std::get<float>(c.stored));
    });
    car.Frame();  // the run controller loads its record when the level starts
    EXPECT_FLOAT_EQ(c.used(car), c.expected);
    const auto warnings = log.At(log::Level::Warning);
    ASSERT_EQ(warnings.size(), c.warnings);
    if (c.warnings) {
      EXPECT_NE(warnings[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << warnings[0];
    }
  }
}

TEST(Lamps, StopReversingAndTurnSignals) {
  CarBench car([](Store& s) { keys::Write(s, keys::kGearbox, 2); });
  CarController& c = *car.controller;
  car.Frame();
  EXPECT_TRUE(AllOff(c.stop) && AllOff(c.BackLight) && AllOff(c.LeftLight) && AllOff(c.RightLight));
  car.Hold(Key::Down);
  c.signalLeft = true;
  car.Frame();
  EXPECT_TRUE(AllOn(c.stop));
  EXPECT_TRUE(AllOn(c.LeftLight));
  EXPECT_TRUE(AllOff(c.RightLight));
  car.Hold(Key::Down, false);
  c.signalLeft = false;
  c.signalRight = true;
  car.drivetrain->gear = Drivetrain::kReverseGear;
  car.Frame();
  EXPECT_TRUE(AllOff(c.stop));
  EXPECT_TRUE(AllOn(c.BackLight)) << "reverse gear";
  EXPECT_TRUE(AllOff(c.LeftLight));
  EXPECT_TRUE(AllOn(c.RightLight));
}

TEST(SlipReadouts, TyreSlideIsTheMeanAndTheSlipRatioIsTheLastWheelsSignedByTheDrive) {
  CarBench car;
  for (int i = 0; i < 4; ++i) {
    car.wheel(i).slipVelo = static_cast<float>(i + 1);
    car.wheel(i).slipRatio = 0.1f * static_cast<float>(i + 1);
  }
  // (1 + 2 + 3 + 4) / 4 = 2.5, read before a frame has run since the wheels were set.
  EXPECT_FLOAT_EQ(car.controller->slipVelo(), 2.5f);
  car.drivetrain->ratio = -11.0f;  // reverse
  car.Frame();
  // The last wheel's 0.4 with the sign of the ratio; a mean would give -0.25.
  EXPECT_FLOAT_EQ(car.controller->AllWheelsSlipRatio, -0.4f);
}

TEST(EndOfRun, TheHundredAndFirstFrameWithTheFirstWheelInTheAirEndsTheRun) {
  CarBench car;
  Wheel& first = car.wheel(0);
  first.onGround = false;
  car.Frames(100);
  EXPECT_EQ(car.run->runState, RunState::kRunning) << "100 frames in the air";
  first.onGround = true;
  car.Frame();
  first.onGround = false;
  car.Frames(100);
  EXPECT_EQ(car.run->runState, RunState::kRunning) << "touching down restores the budget";
  car.Frame();
  EXPECT_EQ(car.run->runState, RunState::kGameOver);
}

// Leaning past the limit for a second of running time ends the run; a shorter lean, or one no
// further than the limit, does not.
TEST(EndOfRun, ACarLeaningPastTheLimitForASecondEndsTheRun) {
  struct Case {
    float tilt;  // degrees of roll
    float seconds;
    bool ends;
  };
  const float limit = CarController::kOverturnedTilt;
  const float hold = CarController::kOverturnedSeconds;
  const Case cases[] = {{limit + 10.0f, hold + 0.1f, true},
                        {limit + 10.0f, hold - 0.1f, false},
                        {limit - 5.0f, hold * 3.0f, false},
                        {180.0f, hold + 0.1f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tilt << " degrees for " << c.seconds << " s");
    CarBench car;
    car.car->transform().SetRotation(Euler(0.0f, 0.0f, c.tilt));
    car.game.RunSeconds(c.seconds);
    EXPECT_EQ(car.controller->Overturned(), c.ends);
    EXPECT_EQ(car.run->runState == RunState::kGameOver, c.ends);
  }
}

TEST(EndOfRun, PausedFramesInTheAirSpendNoneOfTheBudget) {
  CarBench car;
  car.wheel(0).onGround = false;
  car.Frames(50);
  car.run->runState = RunState::kPaused;
  car.Frames(300);
  EXPECT_EQ(car.run->runState, RunState::kPaused);
  car.run->runState = RunState::kRunning;
  car.Frames(50);
  EXPECT_EQ(car.run->runState, RunState::kRunning) << "100 frames in the air, 300 paused between";
  car.Frame();
  EXPECT_EQ(car.run->runState, RunState::kGameOver);
}

TEST(EndOfRun, InABonusLevelOnlyFallingOffTheRoadEndsTheRun) {
  CarBench car;
  car.run->UseRules(std::make_unique<BonusLevelRules>());
  car.wheel(0).onGround = false;
  car.Frames(200);
  EXPECT_EQ(car.run->runState, RunState::kRunning);
  car.car->transform().SetPosition(Vec3(0.0f, -1.6f, 0.0f));
  car.Frame();
  EXPECT_EQ(car.run->runState, RunState::kGameOver);
}

// The car only reports; the run controller, reading the reports, ends the run.
TEST(EndOfRun, TheCarReportsAirTimeAndAFallAndTheRunControllerEndsTheRun) {
  CarBench car;
  car.run->SetEnabled(false);
  car.wheel(0).onGround = false;
  car.car->transform().SetPosition(Vec3(0.0f, -1.6f, 0.0f));
  car.Frames(101);
  EXPECT_TRUE(car.controller->AirTimeSpent());
  EXPECT_TRUE(car.controller->FallenOffRoad());
  EXPECT_EQ(car.run->runState, RunState::kRunning) << "the car does not end the run itself";
  car.run->SetEnabled(true);
  car.Frame();
  EXPECT_EQ(car.run->runState, RunState::kGameOver);
}

TEST(Configuration, AMissingPartIsReportedOnceAndTheControllerStaysOut) {
  test::LogCapture log;
  test::HeadlessGame game;
  CarController* c = nullptr;
  game.Load([&c](Scene& s) {
    GameObject* car = s.CreateObject("bare");
    car->AddComponent<Rigidbody>();
    c = car->AddComponent<CarController>();
  });
  // Several frames, so that a report repeated on each of them would show up as more than one
  // error.
  game.Run(3);
  const auto errors = log.At(log::Level::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Drivetrain"), std::string::npos) << errors[0];
  EXPECT_FALSE(c->enabled());
}

}  // namespace
}  // namespace rv
