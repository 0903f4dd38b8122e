// One wheel's physics step: the brake factors of the anti-lock and of a driven wheel, spin in the
// air, and the configuration errors that would otherwise make every force non-finite.
#include <gtest/gtest.h>

#include <string>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "vehicle/Wheel.h"

namespace rv {
namespace {

constexpr float kStep = Time::kDefaultFixedDeltaTime;

// A body with one wheel hanging in the air (there is no ground).
class AirWheel : public ::testing::Test {
 protected:
  // The setting is stored before the level loads, and configure runs inside the loader, so both
  // are in place before the first physics step. The reference returned belongs to the scene and
  // must not outlive the fixture's game.
  Wheel& Build(int esp, void (*configure)(Wheel&) = nullptr) {
    keys::Write(game.engine().store(), keys::kESP, esp);
    Wheel* wheel = nullptr;
    game.Load([&](Scene& s) {
      GameObject* car = s.CreateObject("car");
      car->AddComponent<Rigidbody>()->SetMass(1500.0f);
      car->transform().SetPosition(Vec3(0.0f, 100.0f, 0.0f));
      GameObject* w = s.CreateObject("wheel", car);
      // The model is the wheel's first child; the suspension test reaches it with GetChild(0).
      s.CreateObject("model", w);
      wheel = w->AddComponent<Wheel>();
      if (configure) configure(*wheel);
    });
    return *wheel;
  }
  // One physics step.
  void Step() { game.Run(1, kStep); }
  test::HeadlessGame game;
};

struct BrakeCase {
  const char* what;
  int esp;
  // lastSlip stands for the slip left by the step before, which the anti-lock judges by. In the
  // air a step resets it to zero, so a case can run one step only.
  float brake, lastSlip, driveTorque;
  float frictionTorque;  // N·m the step must take off the spin, besides the drive
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's text instead
// of its raw bytes.
void PrintTo(const BrakeCase& c, std::ostream* os) { *os << c.what; }

// brakeFrictionTorque 4000 N·m, frictionTorque 10 N·m.
const BrakeCase kBrakeCases[] = {
    {"no aids: the full brake", 0, 1.0f, 0.1f, 0.0f, 10.0f + 4000.0f},
    {"anti-lock eases a slipping wheel's brake to 14%", 1, 1.0f, 0.1f, 0.0f, 10.0f + 560.0f},
    {"the same with every aid", 2, 1.0f, -0.1f, 0.0f, 10.0f + 560.0f},
    {"slip of exactly 0.046 keeps the full brake", 2, 1.0f, 0.046f, 0.0f, 10.0f + 4000.0f},
    {"slip just above 0.046 eases it", 1, 1.0f, 0.047f, 0.0f, 10.0f + 560.0f},
    {"no brake, no anti-lock", 2, 0.0f, 0.5f, 0.0f, 10.0f},
    {"half brake", 0, 0.5f, 0.0f, 0.0f, 10.0f + 2000.0f},
    {"a driven wheel brakes at 20%", 0, 1.0f, 0.1f, 100.0f, 10.0f + 800.0f},
    {"driven and anti-lock", 1, 1.0f, 0.1f, 100.0f, 10.0f + 112.0f},
    {"a wheel driven backwards brakes fully", 0, 1.0f, 0.0f, -100.0f, 10.0f + 4000.0f},
};

// The brake factors multiply: a driven wheel with anti-lock keeps 4000 * 0.2 * 0.14 = 112 N·m, to
// which the constant 10 N·m of friction is added.
class WheelBrakes : public AirWheel, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(WheelBrakes, TakeTheirShareOffTheSpin) {
  const BrakeCase& c = GetParam();
  Wheel& w = Build(c.esp);
  w.angularVelocity = 500.0f;  // rad/s, well above one step's loss
  w.brake = c.brake;
  w.slipRatio = c.lastSlip;
  w.driveTorque = c.driveTorque;
  Step();
  const double I = w.inertia;
  // Drive torque adds spin and friction takes it off. For the driven wheel without aids the net
  // torque is 100 - 810 = -710 N·m, so the spin falls by 710 * kStep / I.
  const double expected = 500.0 + c.driveTorque * kStep / I - kStep * c.frictionTorque / I;
  EXPECT_NEAR(w.angularVelocity, expected, 1e-3);
  EXPECT_FALSE(w.onGround);
  EXPECT_EQ(w.slipRatio, 0.0f) << "no slip in the air";
}
INSTANTIATE_TEST_SUITE_P(Cases, WheelBrakes, ::testing::ValuesIn(kBrakeCases), test::CaseName());

TEST_F(AirWheel, AFreeWheelSpinsDownAndStopsExactlyAtZero) {
  Wheel& w = Build(0);
  w.angularVelocity = -0.95f;
  const float perStep = kStep * w.frictionTorque / w.inertia;
  int steps = 0;
  // The limit of 100 ends the loop if the spin never lands exactly on zero.
  while (w.angularVelocity != 0.0f && steps < 100) {
    const float before = w.angularVelocity;
    Step();
    ++steps;
    // The step that reaches zero is left out, because it only removes what remains, which can be
    // less than perStep.
    if (w.angularVelocity != 0.0f) {
      EXPECT_NEAR(w.angularVelocity - before, perStep, 1e-6f);
    }
    EXPECT_LE(w.angularVelocity, 0.0f) << "friction never reverses the spin";
  }
  EXPECT_EQ(w.angularVelocity, 0.0f);
  // Whole steps plus one for the remainder: with a perStep of 0.2, four steps would leave 0.15 and
  // the fifth would stop the wheel. The count holds only while 0.95 is not a whole multiple of
  // perStep.
  EXPECT_EQ(steps, static_cast<int>(0.95f / perStep) + 1);
}

TEST_F(AirWheel, TheModelHangsAtFullTravelAndTurnsWithSpinAndSteering) {
  Wheel& w = Build(0);
  w.angularVelocity = 10.0f;
  w.steering = 0.5f;
  Step();
  const Transform& model = *w.transform().GetChild(0);
  EXPECT_EQ(w.compression, 0.0f);
  // With no ground the spring is not compressed, so the model sits the whole suspensionTravel
  // below the wheel's origin.
  EXPECT_NEAR(model.localPosition().y, -w.suspensionTravel, 1e-6f);
  const Vec3 angles = model.localEulerAngles();
  // Steering is a fraction of maxSteeringAngle, which is in degrees, while rotation is in radians
  // and needs converting.
  EXPECT_NEAR(angles.y, 0.5f * w.maxSteeringAngle, 1e-3f);
  EXPECT_NEAR(angles.x, w.rotation * kRadToDeg, 1e-2f);
}

struct BadTyre {
  const char* what;
  void (*configure)(Wheel&);
};
void PrintTo(const BadTyre& c, std::ostream* os) { *os << c.what; }
// Each entry leaves the tyre without a usable peak. Slip is divided by the peaks, so a zero there
// would turn the forces into infinities or NaN.
const BadTyre kBadTyres[] = {
    {"a of 13", [](Wheel& w) { w.a.resize(13); }},
    {"b of 10", [](Wheel& w) { w.b.resize(10); }},
    {"no coefficients",
     [](Wheel& w) {
       w.a.clear();
       w.b.clear();
     }},
    {"longitudinal curve negative at its first step", [](Wheel& w) { w.b[4] = -229.0f; }},
    {"lateral curve negative at its first step", [](Wheel& w) { w.a[3] = -4140.0f; }},
};

class WheelConfiguration : public AirWheel, public ::testing::WithParamInterface<BadTyre> {};

TEST_P(WheelConfiguration, IsReportedOnceAndTheWheelStaysOut) {
  // The capture has to exist before Build, so that an error logged while the level loads is
  // counted too.
  test::LogCapture log;
  Wheel& w = Build(2, GetParam().configure);
  w.angularVelocity = 5.0f;
  // Ten steps show that the error is not repeated with every step.
  game.Run(10, kStep);
  const auto errors = log.At(log::Level::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"wheel\""), std::string::npos) << errors[0];
  EXPECT_FALSE(w.enabled());
  // Friction slows even a free wheel in the air, so an unchanged spin proves that no step was
  // worked out.
  EXPECT_EQ(w.angularVelocity, 5.0f) << "the wheel does not run";
}
INSTANTIATE_TEST_SUITE_P(Cases, WheelConfiguration, ::testing::ValuesIn(kBadTyres), test::CaseName());

TEST(WheelWithoutBody, IsReportedOnceAndStaysOut) {
  test::LogCapture log;
  test::HeadlessGame game;
  Wheel* w = nullptr;
  // The object has neither a parent nor a Rigidbody, so the wheel has no body to push on.
  game.Load([&w](Scene& s) { w = s.CreateObject("lonely")->AddComponent<Wheel>(); });
  game.Run(5, kStep);
  ASSERT_EQ(log.At(log::Level::Error).size(), 1u);
  EXPECT_FALSE(w->enabled());
}

}  // namespace
}  // namespace rv
