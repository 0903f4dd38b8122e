#pragma once
// The renderer's inside, shared by its two sources (internal): Renderer.cpp draws the frame and its
// meshes, RendererEffects.cpp the sky, the smoke and the sun shafts. No GL header here.
#include <chrono>
#include <map>
#include <vector>

#include "GlResources.h"
#include "GlShaders.h"
#include "platform/core/Color.h"
#include "platform/core/Quality.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowFit.h"

namespace rv {

class Camera;
class Frustum;
class SunShafts;

inline constexpr int kMaxParticlesDrawn = 4096;
inline constexpr int kParticleFloats = 8;  // per billboard: centre and size, then colour
inline Vec3 Rgb(const Color& color) { return Vec3(color); }

struct Renderer::Impl {
  gl::ResourceCache cache;
  // Lit and unlit surface programs, one per shadow-sample and point-light count, built when first
  // wanted; each takes the view's uniforms the first time it draws in a view.
  struct Surface {
    gl::Program program;
    bool built = false;
    long view = -1;
  };
  std::map<int, Surface> surfaces;
  gl::Program shadowCaster, sky, particles, shaftMask, shaftBlur, shaftComposite;
  unsigned emptyVao = 0, particleVao = 0, cornerVbo = 0, instanceVbo = 0;
  gl::Framebuffer shadowMap, sceneTarget, shaftA, shaftB;
  gl::Framebuffer reducedScreen;  // the screen's cameras at a lower resolution
  // Where this frame's screen cameras draw: the window's framebuffer or the reduced one.
  struct Screen {
    unsigned fbo = 0;
    int width = 0;
    int height = 0;
  } screen;
  unsigned timers[2] = {0, 0};
  bool timing = false;
  long frame = 0;
  RenderStats stats;
  std::chrono::steady_clock::time_point lastStart;

  FrameScene gathered;  // this frame's scene, from the front end
  const QualityLevel* quality = nullptr;
  ShadowSetup shadow;

  // What every surface program of the current view is given.
  struct View {
    long serial = 0;
    Mat4 viewProj{1.0f};
    Vec3 pointColor[gl::kMaxPointLights];
    ViewLighting lighting;  // the eye, and the point lights' positions and ranges
  } view;

  bool Build();
  ~Impl();
  void ShadowPass(const Camera& reference, float aspect);
  void DrawCamera(Camera& camera, int screenWidth, int screenHeight);
  // `pictureHeight` is the height of a small picture's texture, 0 for any other view.
  void DrawView(const Camera& camera, float aspect, int pictureHeight);
  void BeginView(const Camera& camera, const Mat4& viewProj, const Frustum& frustum, bool picture);
  Surface* Variant(bool unlit, int taps, int points);
  const gl::Program* SurfaceProgram(bool unlit, int taps, int points);
  void DrawItems(const std::vector<const DrawItem*>& items);
  // Draws runs of neighbours that `same` groups, each run as copies of one mesh in one call, with
  // the program `prepare` readies (null skips the run).
  template <class Same, class Prepare>
  void DrawRuns(const std::vector<const DrawItem*>& items, Same&& same, Prepare&& prepare);
  void DrawSky(const Camera& camera, const Mat4& viewProj);
  void DrawParticles(const Camera& camera, const Mat4& viewProj);
  void SunShaftsPass(const Camera& camera, const SunShafts& effect, float aspect, unsigned destination, int w,
                     int h);
  void FullscreenTriangle() const;
  bool SceneTarget(int w, int h);
  // Points the screen's cameras at a target `scale` of each side of the screen; false when they
  // draw on the screen itself.
  bool ReduceScreen(int width, int height, float scale);
};

}  // namespace rv
