// The camera sway: ring means of the car's motion with their clamps, the fall back to rest, the lean
// against the body's roll and the driver camera's turn with the steering. The car floats without
// gravity, so the velocity the test sets is the velocity the cameras sample.
#include <gtest/gtest.h>

#include <functional>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "play/RunController.h"
#include "support/CaseName.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// Local rest positions under the car, with x to the right, y up and z forward. The offset helpers
// subtract these same constants, so a test reads pure sway and not the camera's mounting point.
const Vec3 kDriverRest{-0.37f, 1.2f, -0.25f};
const Vec3 kChaseRest{0.0f, 2.0f, -5.8f};
constexpr float kDriverPitch = 6.0f;  // degrees

// (forward, up, right) m/s in the car's frame at scene time t.
using Motion = std::function<Vec3(float t)>;

class Sway : public ::testing::Test {
 protected:
  explicit Sway(int cameraSway = 1) {
    keys::Write(game.engine().store(), keys::kCameraSway, cameraSway);
    keys::Write(game.engine().store(), keys::kCamera, CarCameras::kChaseView);
    game.Load([this](Scene& s) {
      s.physics().SetGravity(Vec3(0.0f));
      car = s.CreateObject("car");
      car->AddComponent<BoxCollider>()->Set(Vec3(0.0f, 0.8f, 0.0f), Vec3(1.8f, 0.5f, 4.5f));
      body = car->AddComponent<Rigidbody>();
      body->SetMass(1500.0f);
      run = car->AddComponent<RunController>();
      run->cameras.driverCamera = Camera(s, "vod", kDriverRest, kDriverPitch);
      run->cameras.chaseCamera = Camera(s, "cam1", kChaseRest, 0.0f);
      run->cameras.farCamera = Camera(s, "fd", Vec3(0.0f), 0.0f);
    });
  }
  rv::Camera* Camera(Scene& s, const char* name, const Vec3& rest, float pitch) {
    GameObject* o = s.CreateObject(name, car);
    o->transform().SetLocalPosition(rest);
    o->transform().SetLocalRotation(Euler(pitch, 0.0f, 0.0f));
    return o->AddComponent<rv::Camera>();
  }
  // Drives the body's velocity by `motion` for `seconds`.
  void Move(const Motion& motion, float seconds) {
    game.engine().SetFrameScript([this, motion](Engine& e) {
      const Vec3 m = motion(e.time().timeSinceLevelLoad);
      const Transform& t = car->transform();
      body->SetVelocity(t.forward() * m.x + t.up() * m.y + t.right() * m.z);
    });
    game.RunSeconds(seconds);
    game.engine().SetFrameScript(nullptr);
  }
  Vec3 DriverOffset() const { return run->cameras.driverCamera->transform().localPosition() - kDriverRest; }
  Vec3 ChaseOffset() const { return run->cameras.chaseCamera->transform().localPosition() - kChaseRest; }

  test::HeadlessGame game;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  RunController* run = nullptr;
};

struct SwayCase {
  const char* what;
  Motion motion;
  // The axes are ordered differently from the motion's: x is right, y is up and z is forward. A
  // drift of (0, 0, 0.5) in motion terms therefore shows up in x here.
  Vec3 offset;  // m, of both cameras after a second of it
};
// GoogleTest finds this by argument lookup and prints the case's text when a case fails, in place
// of the struct's raw bytes.
void PrintTo(const SwayCase& c, std::ostream* os) { *os << c.what; }

// Samples come every third frame (0.05 s): a speed gain of a m/s² gives a × 0.05 / 40 per sample.
const SwayCase kSwayCases[] = {
    {"hard acceleration sinks back by the clamp",
     [](float t) { return Vec3(100.0f * t, 0, 0); },
     {0, 0, -0.022f}},
    {"hard braking moves forward by the clamp",
     [](float t) { return Vec3(100.0f - 100.0f * t, 0, 0); },
     {0, 0, 0.022f}},
    {"gentle acceleration is the ring's mean",
     [](float t) { return Vec3(2.0f * t, 0, 0); },
     {0, 0, -0.0025f}},
    {"rising fast lowers by the clamp", [](float) { return Vec3(0, 10.0f, 0); }, {0, -0.018f, 0}},
    {"falling fast raises by the clamp", [](float) { return Vec3(0, -10.0f, 0); }, {0, 0.018f, 0}},
    {"rising slowly is not clamped", [](float) { return Vec3(0, 0.6f, 0); }, {0, -0.01f, 0}},
    {"drifting right moves right, unclamped", [](float) { return Vec3(0, 0, 0.5f); }, {0.0015625f, 0, 0}},
    {"drifting left moves left", [](float) { return Vec3(0, 0, -0.8f); }, {-0.0025f, 0, 0}},
    // 3.125 per sample: three samples take the sum past 2, and the ring is fed no more.
    {"a huge drift stops feeding the ring beyond 2",
     [](float) { return Vec3(0, 0, 1000.0f); },
     {2.34375f, 0, 0}},
};

class SwayCases : public Sway, public ::testing::WithParamInterface<SwayCase> {};

// The stored view is the chase view, yet the driver camera is checked too: both must carry the
// same offset whichever one is shown. The tolerance of 1e-5 is well below the smallest offset
// expected, 0.0015625.
TEST_P(SwayCases, OffsetBothCameras) {
  const SwayCase& c = GetParam();
  Move(c.motion, 1.0f);
  for (const Vec3& got : {DriverOffset(), ChaseOffset()}) {
    EXPECT_NEAR(got.x, c.offset.x, 1e-5f);
    EXPECT_NEAR(got.y, c.offset.y, 1e-5f);
    EXPECT_NEAR(got.z, c.offset.z, 1e-5f);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, SwayCases, ::testing::ValuesIn(kSwayCases), test::CaseName());

TEST_F(Sway, OnceTheSpeedIsSteadyTheOffsetsFallBackToRestWithinTwelveSamples) {
  Move([](float t) { return Vec3(100.0f * t, 0, 0); }, 1.0f);
  ASSERT_NEAR(run->cameras.accelerationCamera, 0.022f, 1e-6f);
  const float steady = 100.0f;
  Move([steady](float) { return Vec3(steady, 0, 0); }, 0.3f);
  EXPECT_GT(run->cameras.accelerationCamera, 0.005f) << "the ring still holds samples of the acceleration";
  Move([steady](float) { return Vec3(steady, 0, 0); }, 0.4f);
  EXPECT_FLOAT_EQ(run->cameras.accelerationCamera, 0.0f);
  EXPECT_NEAR(Magnitude(DriverOffset()), 0.0f, 1e-6f);
}

TEST_F(Sway, TheDriversCameraTurnsWithTheSteeringAndKeepsItsPitch) {
  game.Run(2);
  run->SwayCameras(-0.5f);
  const Vec3 driverAngles = run->cameras.driverCamera->transform().localEulerAngles();
  EXPECT_NEAR(DeltaAngle(driverAngles.y, -3.5f), 0.0f, 1e-3f);
  EXPECT_NEAR(DeltaAngle(driverAngles.x, kDriverPitch), 0.0f, 1e-3f);
  EXPECT_NEAR(DeltaAngle(run->cameras.chaseCamera->transform().localEulerAngles().y, 0.0f), 0.0f, 1e-3f);
}

struct RollCase {
  const char* what;
  float yaw;             // degrees, heading
  // Two rolls are applied in turn so that a case can show whether the second replaces the lean or
  // leaves the first in place. Cases that don't test this repeat the same roll.
  float roll, nextRoll;  // degrees, the body's roll, then a second one
  float rotZ;            // degrees after both
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.what; }
// The figures match -22 times the z part of the body's rotation quaternion, sin(roll / 2) ×
// cos(yaw / 2). Roll 10 at yaw 0 gives -22 × 0.08716 = -1.9174; yaw 90 scales that by 0.7071 to
// -1.3558, and yaw 180 brings it to 0. In the last two cases the second roll is out of range, so
// the lean from the first one remains.
const RollCase kRollCases[] = {
    {"rolled right heading forward leans about a fifth", 0, 10, 10, -1.9174f},
    {"rolled left heading forward", 0, -10, -10, 1.9174f},
    {"heading back the rotation has no z part", 180, 10, 10, 0.0f},
    {"heading across leans less", 90, 10, 10, -1.3558f},
    {"beyond 15 degrees the last lean stays", 0, 10, 40, -1.9174f},
    {"upside down keeps the last lean", 0, -10, 180, 1.9174f},
};

class RollCases : public Sway, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollCases, LeanTheCameras) {
  const RollCase& c = GetParam();
  for (float roll : {c.roll, c.nextRoll}) {
    car->transform().SetRotation(Euler(0.0f, c.yaw, roll));
    game.Run(2);
  }
  EXPECT_NEAR(run->cameras.rotZ, c.rotZ, 1e-3f);
  EXPECT_NEAR(DeltaAngle(run->cameras.driverCamera->transform().localEulerAngles().z, c.rotZ), 0.0f, 1e-3f);
  EXPECT_NEAR(DeltaAngle(run->cameras.chaseCamera->transform().localEulerAngles().z, c.rotZ), 0.0f, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Cases, RollCases, ::testing::ValuesIn(kRollCases), test::CaseName());

class SwayOff : public Sway {
 protected:
  // The setting has to be in the store before the level loads, and TEST_F builds its fixture
  // without arguments, so the 0 is passed by a class of its own.
  SwayOff() : Sway(0) {}
};

TEST_F(SwayOff, LeavesTheCamerasAtRest) {
  // This moves along all three axes at once. With the sway on, it would push the cameras back,
  // down and to the right, so an exact zero shows that no axis is applied.
  Move([](float t) { return Vec3(100.0f * t, 5.0f, 1.0f); }, 1.0f);
  EXPECT_EQ(DriverOffset(), Vec3(0.0f));
  EXPECT_EQ(ChaseOffset(), Vec3(0.0f));
}

TEST_F(Sway, SwitchedOffTheCamerasStayWhereTheLastStepLeftThem) {
  Move([](float t) { return Vec3(100.0f * t, 0, 0); }, 1.0f);
  const Vec3 left = DriverOffset();
  ASSERT_NEAR(left.z, -0.022f, 1e-5f);
  run->levelSettings.cameraSwayOn = false;
  Move([](float) { return Vec3(100.0f, 0, 0); }, 1.0f);  // a steady speed would bring them back
  EXPECT_EQ(DriverOffset(), left);
}

}  // namespace
}  // namespace rv
