// The car driven into the road's border at 80 km/h, the accelerator held: the barrier stops it.
// It may knock the car about, but never lets it up: the car stays on the road side, no wheel
// stands on the wall, and a car that still ends up on its side has its run ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/road/RoadPieces.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/Wheel.h"
#include "world/LevelFixture.h"

namespace rv::test {
namespace {

constexpr float kKmh = 80.0f;
constexpr int kLanes = 4;
constexpr float kStartFromBorder = 2.5f;  // m from the right border to the car's middle
constexpr float kSeconds = 5.0f;

class GuardRailTest : public LevelTest, public ::testing::WithParamInterface<float> {
 protected:
  // m to the right of the car's middle where the right border stands, found with a ray across.
  float BorderX() {
    RaycastHit hit;
    const Vec3 from = car->transform().position() + Vec3(-5.0f, 0.5f, 0.0f);
    EXPECT_TRUE(game.scene().physics().Raycast(from, kRight, hit, 20.0f, LayerBit(kRoadBorderLayer)));
    return hit.point.x;
  }
};

TEST_P(GuardRailTest, TheBarrierStopsTheCarWithoutLettingItUp) {
  const float angle = GetParam();  // degrees between the car's heading and the road
  LoadLevel({.lanes = kLanes});
  car->GetComponent<CarController>()->SetEnabled(true);
  const float border = BorderX();
  const Vec3 start = car->transform().position();
  car->transform().SetPositionAndRotation(Vec3(border - kStartFromBorder, start.y, start.z),
                                          Euler(0.0f, angle, 0.0f));
  body->SetVelocity(car->transform().forward() * (kKmh / kMsToKmh));
  game.engine().SetFrameScript([](Engine& e) { e.input().SetKey(Key::Up, true); });
  const auto* run = car->GetComponent<RunState>();
  const auto& wheels = car->GetComponent<CarController>()->wheels;
  float mostTilt = 0.0f, mostOver = -1e9f;
  for (int frame = 0; frame < static_cast<int>(kSeconds / HeadlessGame::kFrameStep); ++frame) {
    game.Run(1);
    if (run->runState != RunState::kRunning) break;
    const float tilt = std::acos(std::clamp(car->transform().up().y, -1.0f, 1.0f)) * kRadToDeg;
    mostTilt = std::max(mostTilt, tilt);
    mostOver = std::max(mostOver, car->transform().position().x - border);
    for (const Wheel* w : wheels) mostOver = std::max(mostOver, w->transform().position().x - border);
  }
  EXPECT_LT(mostOver, 0.0f) << "neither the car's middle nor a wheel passes the wall";
  EXPECT_TRUE(mostTilt < CarController::kOverturnedTilt || run->runState == RunState::kGameOver)
      << "leant " << mostTilt << " degrees and drove on";
}

INSTANTIATE_TEST_SUITE_P(Angles, GuardRailTest, ::testing::Values(10.0f, 20.0f, 25.0f, 40.0f, 60.0f, 90.0f));

}  // namespace
}  // namespace rv::test
