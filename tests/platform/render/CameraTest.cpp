// Cameras: the order they draw in, their projection in the game's left-handed frame, and culling.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// Gives each test a headless game with a scene of its own, holding just the cameras the test adds.
// The raw pointers that Add returns belong to their game objects, so they are good only while
// game_ keeps that scene.
class CameraTest : public ::testing::Test {
 protected:
  Camera* Add(const std::string& name, float depth, bool texture) {
    Camera* c = nullptr;
    GameObject* o = game_.scene().CreateObject(name);
    c = o->AddComponent<Camera>();
    c->depth = depth;
    // The 64 × 16 size matters to the aspect test, which expects 64 / 16 = 4 from it.
    if (texture) c->targetTexture = std::make_shared<RenderTexture>(64, 16);
    return c;
  }
  void SetUp() override {
    game_.Load([](Scene&) {});
  }
  test::HeadlessGame game_;
};

TEST_F(CameraTest, TextureCamerasDrawFirstThenByDepthKeepingSceneOrderOnTies) {
  Camera* main = Add("main", 0, false);
  Camera* overlay = Add("overlay", 5, false);
  Camera* mirror = Add("mirror", 10, true);
  Camera* back = Add("back", -1, false);
  Camera* twin = Add("twin", 0, false);
  Camera* preview = Add("preview", -3, true);
  // The list goes in as created. The two texture cameras come out first, preview (-3) before
  // mirror (10), although mirror has the highest depth of all. The screen cameras follow as -1, 0,
  // 0, 5; main and twin tie at 0, so only a stable sort keeps main ahead.
  const auto order = Camera::DrawOrder({main, overlay, mirror, back, twin, preview});
  const std::vector<Camera*> expected{preview, mirror, back, main, twin, overlay};
  EXPECT_EQ(order, expected);
}

TEST_F(CameraTest, ViewportPointFollowsTheLeftHandedFrame) {
  Camera* c = Add("cam", 0, false);
  c->transform().SetPosition(Vec3(0, 1, 0));
  const float aspect = 16.0f / 9.0f;
  struct Case {
    const char* name;
    Vec3 world;
    int x, y;  // -1 left/below the centre, 0 on it, 1 right/above
    float z;   // expected distance in front
  };
  const Case cases[] = {
      {"ahead", {0, 1, 10}, 0, 0, 10},    {"right is +x", {3, 1, 10}, 1, 0, 10},
      {"up is +y", {0, 4, 10}, 0, 1, 10}, {"left and low", {-2, 0, 5}, -1, -1, 5},
      {"behind", {0, 1, -4}, 0, 0, -4},
  };
  for (const Case& k : cases) {
    const Vec3 p = c->WorldToViewportPoint(k.world, aspect);
    EXPECT_NEAR(p.z, k.z, 1e-4f) << k.name;
    // Behind the camera the perspective divide mirrors x and y, so only the signed distance means
    // anything there.
    if (k.z < 0) continue;
    // Viewport coordinates put the centre at 0.5. The point (-2, 0, 5) lies 2 left of and 1 below
    // a camera at height 1, so both its sides are -1.
    auto side = [](float v) { return v > 0.5001f ? 1 : (v < 0.4999f ? -1 : 0); };
    EXPECT_EQ(side(p.x), k.x) << k.name;
    EXPECT_EQ(side(p.y), k.y) << k.name;
  }
  // Turned to face +x, a point on +x is straight ahead; +z is then on the camera's left.
  c->transform().SetRotation(Euler(0, 90, 0));
  EXPECT_NEAR(c->WorldToViewportPoint(Vec3(10, 1, 0), aspect).x, 0.5f, 1e-4f);
  EXPECT_LT(c->WorldToViewportPoint(Vec3(10, 1, 3), aspect).x, 0.5f);
}

TEST_F(CameraTest, FrustumKeepsWhatTheCameraSeesOnly) {
  Camera* c = Add("cam", 0, false);
  c->farClipPlane = 100;
  c->transform().SetPosition(Vec3(0, 0, 0));
  c->transform().SetRotation(Euler(0, 90, 0));  // looking along +x
  // View is applied first, then projection, so the planes taken from the product are in world
  // space and the boxes below need no transform.
  const Frustum f = Frustum::FromMatrix(c->projectionMatrix(1.5f) * c->viewMatrix());
  auto box = [](Vec3 at) { return Bounds{at - Vec3(1), at + Vec3(1)}; };
  EXPECT_TRUE(f.Intersects(box({20, 0, 0})));
  EXPECT_FALSE(f.Intersects(box({-20, 0, 0})));                // behind
  EXPECT_FALSE(f.Intersects(box({150, 0, 0})));                // past the far plane
  EXPECT_FALSE(f.Intersects(box({20, 0, 40})));                // far off to the side
  EXPECT_TRUE(f.Intersects(Bounds{{-5, -1, -1}, {5, 1, 1}}));  // straddles the camera
  // A radius of 4 around x = -3 reaches x = 1, in front of the camera; around x = -10 it ends at
  // -6, still behind.
  EXPECT_TRUE(f.IntersectsSphere({-3, 0, 0}, 4.0f));
  EXPECT_FALSE(f.IntersectsSphere({-10, 0, 0}, 4.0f));
}

TEST_F(CameraTest, AspectComesFromTheTextureWhenThereIsOne) {
  Camera* screen = Add("screen", 0, false);
  Camera* mirror = Add("mirror", 0, true);
  EXPECT_FLOAT_EQ(screen->aspect(1280, 720), 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(mirror->aspect(1280, 720), 4.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::Main(game_.scene().render()), nullptr);
  Camera* untagged = Add("plain", 0, false);
  Camera* off = Add("off", 0, false);
  off->gameObject().tag = kMainCameraTag;
  off->SetEnabled(false);
  Camera* on = Add("on", 0, false);
  on->gameObject().tag = kMainCameraTag;
  EXPECT_EQ(Camera::Main(game_.scene().render()), on);
  on->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(game_.scene().render()), nullptr);
  (void)untagged;
}

TEST_F(CameraTest, CullingMaskPicksLayers) {
  Camera* c = Add("cam", 0, false);
  // Bit n stands for layer n, so this mask shows layers 0 and 8 and no other.
  c->cullingMask = (1u << 0) | (1u << 8);
  EXPECT_TRUE(c->Shows(0));
  EXPECT_TRUE(c->Shows(8));
  EXPECT_FALSE(c->Shows(2));
}

}  // namespace
}  // namespace rv
