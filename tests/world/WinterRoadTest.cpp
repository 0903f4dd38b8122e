// The same car on the flat test track, its ground dry or made to grip as a winter road's polished
// wheel tracks or packed snow: full throttle from rest with every aid, then full brake from
// 100 km/h. On the slippery grounds traction control cuts the throttle and the anti-lock eases the
// brakes where on dry asphalt they have less or nothing to do, and the car stops later.
#include <gtest/gtest.h>

#include "content/road/LevelLook.h"
#include "content/road/TestTrack.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/SurfaceGrip.h"
#include "vehicle/Tags.h"
#include "vehicle/Wheel.h"

namespace rv::test {
namespace {

constexpr float kBrakeFromKmh = 100.0f;
constexpr float kLaunchSeconds = 4.0f;
constexpr float kBrakeSeconds = 8.0f;

class EvenGrip : public SurfaceGrip {
 public:
  explicit EvenGrip(float grip) : grip_(grip) {}
  float GripAt(const Vec3&) const override { return grip_; }

 private:
  float grip_;
};

struct Drive {
  int tractionFrames = 0;  // frames with the throttle cut by traction control
  int antiLockSteps = 0;   // wheel steps with the brake eased
  float stopMetres = 0.0f;
};

Drive DriveOn(float grip) {
  HeadlessGame game;
  keys::Write(game.engine().store(), keys::kESP, CarController::kAllAids);
  game.Load(content::BuildTestTrack);
  if (grip != SurfaceGrip::kDryAsphalt) game.scene().Find("Ground")->AddComponent<EvenGrip>(grip);
  GameObject* car = game.scene().FindWithTag(kPlayerTag);
  auto* drivetrain = car->GetComponent<Drivetrain>();
  auto* body = car->GetComponent<Rigidbody>();
  const auto& wheels = car->GetComponent<CarController>()->wheels;
  Drive d;
  game.engine().SetFrameScript([](Engine& e) { e.input().SetKey(Key::Up, true); });
  for (int i = 0; i < static_cast<int>(kLaunchSeconds / HeadlessGame::kFrameStep); ++i) {
    game.Run(1);
    d.tractionFrames += drivetrain->throttle == CarController::kTractionThrottle;
  }
  body->SetVelocity(car->transform().forward() * (kBrakeFromKmh / kMsToKmh));
  for (Wheel* w : wheels) w->angularVelocity = kBrakeFromKmh / kMsToKmh / w->radius;
  const Vec3 from = car->transform().position();
  game.engine().SetFrameScript([](Engine& e) { e.input().SetKey(Key::Down, true); });
  for (int i = 0; i < static_cast<int>(kBrakeSeconds / HeadlessGame::kFrameStep); ++i) {
    game.Run(1);
    for (const Wheel* w : wheels) d.antiLockSteps += w->AntiLockActing();
    if (Magnitude(body->velocity()) < CarController::kRestSpeed) break;
  }
  d.stopMetres = Magnitude(car->transform().position() - from);
  return d;
}

TEST(WinterRoad, TractionControlAndTheAntiLockWorkHarderTheLessTheGroundGrips) {
  const Drive dry = DriveOn(SurfaceGrip::kDryAsphalt);
  const Drive tracks = DriveOn(content::kPolishedTrackGrip);
  const Drive snow = DriveOn(content::kPackedSnowGrip);
  EXPECT_EQ(dry.tractionFrames, 0) << "dry asphalt takes the stock car's full throttle";
  EXPECT_GT(snow.tractionFrames, 0);
  EXPECT_GE(tracks.antiLockSteps, dry.antiLockSteps);
  EXPECT_GT(snow.antiLockSteps, tracks.antiLockSteps);
  EXPECT_GT(tracks.stopMetres, dry.stopMetres);
  EXPECT_GT(snow.stopMetres, tracks.stopMetres * 1.5f);
}

}  // namespace
}  // namespace rv::test
