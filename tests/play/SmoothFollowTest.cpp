// The chase camera: where it stands behind its target, how fast its heading catches up (the shorter
// way round), and that it looks at the target.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "play/SmoothFollow.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr float kFrame = test::HeadlessGame::kFrameStep;  // s

class Follow : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Load([this](Scene& s) {
      target = s.CreateObject("car");
      camera = s.CreateObject("camera");
      follow = camera->AddComponent<SmoothFollow>();
      follow->target = target;
    });
  }
  float Yaw() const { return camera->transform().eulerAngles().y; }
  // Puts the target somewhere with a heading and the camera at a heading of its own.
  void Place(const Vec3& at, float targetYaw, float cameraYaw) {
    target->transform().SetPositionAndRotation(at, Euler(0.0f, targetYaw, 0.0f));
    camera->transform().SetRotation(Euler(0.0f, cameraYaw, 0.0f));
  }

  test::HeadlessGame game;
  GameObject* target = nullptr;
  GameObject* camera = nullptr;
  SmoothFollow* follow = nullptr;
};

TEST_F(Follow, StandsBehindAtTheHeightAndLooksAtTheTarget) {
  const Vec3 at(3.0f, 1.0f, 50.0f);
  Place(at, 0.0f, 0.0f);
  game.Run(1);
  const Vec3 p = camera->transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f + 5.0f, 1e-4f) << "height is not damped";
  EXPECT_NEAR(p.z, 50.0f - 10.0f, 1e-4f);
  EXPECT_NEAR(AngleBetween(camera->transform().forward(), at - p), 0.0f, 1e-2f);
  EXPECT_NEAR(Dot(camera->transform().right(), kUp), 0.0f, 1e-5f) << "no roll: world up kept up";
}

struct TurnCase {
  const char* what;
  float cameraYaw, targetYaw, damping;
  float yaw;  // degrees after one frame
};
const TurnCase kTurnCases[] = {
    {"a share of the turn per frame", 0.0f, 90.0f, 3.0f, 90.0f * 3.0f * kFrame},
    {"the shorter way across 0", 350.0f, 10.0f, 3.0f, 350.0f + 20.0f * 3.0f * kFrame},
    {"the shorter way the other side", 10.0f, 350.0f, 3.0f, 10.0f - 20.0f * 3.0f * kFrame},
    {"a factor above 1 lands on the heading", 0.0f, 120.0f, 1000.0f, 120.0f},
    {"no damping, no turn", 40.0f, 120.0f, 0.0f, 40.0f},
};

TEST_F(Follow, TurnsAfterTheTargetsHeadingByTheDamping) {
  for (const TurnCase& c : kTurnCases) {
    follow->rotationDamping = c.damping;
    Place(Vec3(0.0f), c.targetYaw, c.cameraYaw);
    game.Run(1);
    EXPECT_NEAR(DeltaAngle(Yaw(), c.yaw), 0.0f, 1e-2f) << c.what;
    // Whatever the heading, the camera stands `distance` behind along it.
    const Vec3 flat = camera->transform().position() * Vec3(1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(Magnitude(flat), follow->distance, 1e-3f) << c.what;
    EXPECT_NEAR(AngleBetween(-flat, Euler(0.0f, c.yaw, 0.0f) * kForward), 0.0f, 0.05f) << c.what;
  }
}

TEST_F(Follow, WithoutATargetTheCameraStaysPut) {
  camera->transform().SetPosition(Vec3(7.0f, 8.0f, 9.0f));
  follow->target = nullptr;
  game.Run(3);
  EXPECT_EQ(camera->transform().position(), Vec3(7.0f, 8.0f, 9.0f));
}

TEST_F(Follow, ADestroyedTargetLeavesTheCameraWhereItWas) {
  Place(Vec3(0.0f, 0.0f, 20.0f), 0.0f, 0.0f);
  game.Run(1);
  const Vec3 last = camera->transform().position();
  game.scene().Destroy(target);
  game.Run(3);
  EXPECT_EQ(camera->transform().position(), last);
}

}  // namespace
}  // namespace rv
