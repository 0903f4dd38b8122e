// Draws a lit box on the ground with the sun's shadow into a render texture and reads the pixels
// back, with desktop OpenGL and with OpenGL ES; and the same on the screen at a reduced
// resolution. Needs a display (run under Xvfb); skipped only when none can be opened.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/GlContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

float Brightness(const std::vector<uint8_t>& rgba, Vec3 viewport) {
  // Mean of a 3×3 patch around the point; rows run from the top.
  const int cx = static_cast<int>(viewport.x * kWidth);
  const int cy = static_cast<int>((1.0f - viewport.y) * kHeight);
  float sum = 0.0f;
  for (int y = cy - 1; y <= cy + 1; ++y)
    for (int x = cx - 1; x <= cx + 1; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0f;
    }
  return sum / 9.0f;
}

// A grey box on grey ground under a sun casting hard shadows, seen by a camera drawing into a
// render texture of the test's size.
Camera* LoadBoxInTheSun(test::HeadlessGame& game) {
  Camera* camera = nullptr;
  game.Load([&](Scene& s) {
    s.CreateObject("settings")->AddComponent<RenderSettings>();
    // The sun shines from +x down towards -x, so the box's shadow lies on the ground at -x.
    GameObject* sun = s.CreateObject("Sun");
    sun->transform().SetRotation(Euler(45, -90, 0));
    Light* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Hard;
    light->shadowStrength = 1.0f;
    const auto grey = std::make_shared<Material>(Shader::Lit, Color(0.6f, 0.6f, 0.6f, 1.0f));
    s.CreateObject("ground")->AddComponent<MeshRenderer>(shapes::Plane(30, 30), grey);
    GameObject* box = s.CreateObject("box");
    box->transform().SetPosition(Vec3(0, 1, 0));
    box->AddComponent<MeshRenderer>(shapes::Box(Vec3(2)), grey);
    GameObject* eye = s.CreateObject("camera");
    eye->transform().SetPosition(Vec3(0, 6, -9));
    eye->transform().LookAt(Vec3(-0.5f, 0.5f, 0));
    camera = eye->AddComponent<Camera>();
    camera->targetTexture = std::make_shared<RenderTexture>(kWidth, kHeight, 24);
  });
  game.Run(1);
  return camera;
}

// What the window does before each frame; a colour no camera draws, so that what they leave
// uncovered shows.
void ClearScreen() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The window's back buffer, RGBA with the top row first, as the render textures read.
std::vector<uint8_t> ReadScreen() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<uint8_t> top(pixels.size());
  const size_t row = static_cast<size_t>(kWidth) * 4;
  for (int y = 0; y < kHeight; ++y) std::copy_n(&pixels[y * row], row, &top[(kHeight - 1 - y) * row]);
  return top;
}

class RenderGl : public ::testing::TestWithParam<bool> {  // OpenGL ES
 protected:
  void SetUp() override {
    std::string error;
    context_ = GlContext::Open(kWidth, kHeight, false, &error, GetParam());
    if (!context_) GTEST_SKIP() << error;
    renderer_ = Renderer::Create();
    ASSERT_NE(renderer_, nullptr);
  }
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_P(RenderGl, LitBoxCastsItsShadowOnTheGround) {
  auto& renderer = renderer_;
  test::HeadlessGame game;
  Camera* camera = LoadBoxInTheSun(game);
  renderer->Render(game.scene().render(), game.engine().quality(), kWidth, kHeight);
  const std::vector<uint8_t> pixels = renderer->ReadTexture(camera->targetTexture);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4);

  const float aspect = camera->aspect(kWidth, kHeight);
  auto at = [&](Vec3 world) { return Brightness(pixels, camera->WorldToViewportPoint(world, aspect)); };
  const float boxTop = at({0, 2, 0});
  const float shadowedGround = at({-2.2f, 0, 0});  // behind the box as seen from the sun
  const float litGround = at({0, 0, -3});          // in front of it, open to the sun
  const float sky = Brightness(pixels, {0.5f, 0.98f, 1.0f});
  EXPECT_GT(boxTop, shadowedGround + 40.0f) << "the lit top must be clearly brighter than the shadow";
  EXPECT_GT(litGround, shadowedGround + 40.0f) << "the shadow must darken the ground it falls on";
  EXPECT_GT(sky, 100.0f) << "the sky is drawn behind everything";
  EXPECT_GT(renderer->stats().shadowCasters, 0);

  // With shadows switched off the same ground is lit like the rest.
  game.engine().quality().SetShadows(false);
  renderer->Render(game.scene().render(), game.engine().quality(), kWidth, kHeight);
  const std::vector<uint8_t> unshadowed = renderer->ReadTexture(camera->targetTexture);
  const Vec3 spot = camera->WorldToViewportPoint({-2.2f, 0, 0}, aspect);
  EXPECT_NEAR(Brightness(unshadowed, spot), litGround, 8.0f);
}

TEST_P(RenderGl, TheScreenAtAReducedResolutionShowsTheSamePictureStretched) {
  test::HeadlessGame game;
  Camera* camera = LoadBoxInTheSun(game);
  camera->targetTexture = nullptr;  // on the screen
  const float aspect = camera->aspect(kWidth, kHeight);
  struct Spot {
    const char* what;
    Vec3 viewport;
  };
  const Spot spots[] = {{"box top", camera->WorldToViewportPoint({0, 2, 0}, aspect)},
                        {"shadow", camera->WorldToViewportPoint({-2.2f, 0, 0}, aspect)},
                        {"lit ground", camera->WorldToViewportPoint({0, 0, -3}, aspect)},
                        {"sky", {0.5f, 0.98f, 1.0f}},
                        {"a corner", {0.02f, 0.02f, 1.0f}}};
  ClearScreen();
  renderer_->Render(game.scene().render(), game.engine().quality(), kWidth, kHeight);
  const std::vector<uint8_t> full = ReadScreen();
  for (float scale : {0.7f, 0.5f}) {
    SCOPED_TRACE(scale);
    ClearScreen();
    renderer_->Render(game.scene().render(), game.engine().quality(), kWidth, kHeight, scale);
    const std::vector<uint8_t> reduced = ReadScreen();
    for (const Spot& spot : spots)
      EXPECT_NEAR(Brightness(reduced, spot.viewport), Brightness(full, spot.viewport), 12.0f) << spot.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Gl, RenderGl, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Es" : "Desktop"; });

}  // namespace
}  // namespace rv
