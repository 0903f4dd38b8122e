// The sun follows the car while the sun shafts are on, and stays put (apart from the world shift)
// while they are off.
#include <gtest/gtest.h>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "vehicle/Tags.h"
#include "world/LevelFixture.h"
#include "world/SunFollower.h"

namespace rv::test {
namespace {

using SunFollowerTest = LevelTest;

constexpr float kTolerance = 1e-3f;  // m

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, kTolerance);
  EXPECT_NEAR(a.y, b.y, kTolerance);
  EXPECT_NEAR(a.z, b.z, kTolerance);
}

TEST_F(SunFollowerTest, WithShaftsOnTheSunKeepsItsHeightAndOffsetFromTheCarAcrossAWorldShift) {
  keys::Write(game.engine().store(), keys::kShaft, SunFollower::kShaftsOn);
  LoadLevel({});
  GameObject* sun = game.scene().FindWithTag(kSunTag);
  ASSERT_NE(sun, nullptr);
  const Vec3 offset = sun->GetComponent<SunFollower>()->StartTransform;
  for (int step = 0; step < 60; ++step) {
    StepAt(Vec3(1.5f * static_cast<float>(step % 3), 0.0f, car->transform().position().z + 8.0f), 0.0f,
           20.0f);
    const Vec3 c = car->transform().position();
    ExpectNear(sun->transform().position(), Vec3(offset.x + c.x, offset.y, offset.z + c.z));
  }
  EXPECT_GT(roadGenerator->KmPlus, 0.0f);  // the world was shifted on the way
}

TEST_F(SunFollowerTest, WithShaftsOffTheSunMovesOnlyWithTheWorldShift) {
  for (int stored : {0, 2}) {  // off, and a value that is not "on"
    SCOPED_TRACE(stored);
    keys::Write(game.engine().store(), keys::kShaft, stored);
    LoadLevel({});
    GameObject* sun = game.scene().FindWithTag(kSunTag);
    const Vec3 start = sun->transform().position();
    Vec3 shifted(0.0f);
    Vec3 lastShift = roadGenerator->transposition;
    for (int step = 0; step < 60; ++step) {
      Advance(8.0f);
      if (roadGenerator->transposition != lastShift) {
        lastShift = roadGenerator->transposition;
        shifted += Vec3(lastShift.x, 0.0f, lastShift.z);
      }
      ExpectNear(sun->transform().position(), start - shifted);
    }
    EXPECT_GT(Magnitude(shifted), 0.0f);
  }
}

}  // namespace
}  // namespace rv::test
