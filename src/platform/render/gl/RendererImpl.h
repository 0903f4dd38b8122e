#pragma once
// The renderer's inside, shared by its two sources (internal): Renderer.cpp draws the frame and its
// meshes, RendererEffects.cpp the sky, the smoke and the sun shafts. No GL header here.
#include <chrono>
#include <map>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/core/Color.h"
#include "GlResources.h"
#include "GlShaders.h"
#include "platform/core/Quality.h"
#include "platform/render/Renderer.h"

namespace rv {

class Camera;
class Frustum;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class SunShafts;

// One mesh to draw this frame, with everything the passes need worked out once.
struct DrawItem {
  const gl::GpuMesh* mesh;
  const Material* material;
  unsigned texture;
  Mat4 model;
  Bounds bounds;
  int layer;
  int triangles;
  bool castShadows;
  bool receiveShadows;
  bool mirrored;  // placed with a negative scale: its faces wind the other way on screen
};

struct ShadowSetup {
  bool on = false;
  Mat4 viewProj{1.0f};  // world to the shadow map's clip space
  Mat4 lookup{1.0f};    // world to shadow-map texture coordinates and depth
  int taps = 0;
  Vec4 params{0.0f};  // texel size, strength, fade start, 1 / fade length
  float normalOffset = 0.0f;
};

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
  unsigned timers[2] = {0, 0};
  bool timing = false;
  long frame = 0;
  RenderStats stats;
  std::chrono::steady_clock::time_point lastStart;

  // This frame's scene.
  std::vector<DrawItem> opaque, transparent;
  std::vector<const Light*> pointLights;
  const Light* sun = nullptr;
  std::vector<Camera*> cameras;
  std::vector<const ParticleSystem*> smoke;
  const RenderSettings* settings = nullptr;
  const QualityLevel* quality = nullptr;
  ShadowSetup shadow;

  // What every surface program of the current view is given.
  struct View {
    long serial = 0;
    Mat4 viewProj{1.0f};
    Vec3 cameraPos{0.0f};
    int points = 0;
    Vec4 pointPosRange[gl::kMaxPointLights];
    Vec3 pointColor[gl::kMaxPointLights];
  } view;

  bool Build();
  ~Impl();
  void Gather(Scene& scene);
  void Add(const MeshRenderer& r);
  void ShadowPass(const Camera& reference, float aspect);
  void DrawCamera(Camera& camera, int screenWidth, int screenHeight);
  void DrawView(const Camera& camera, float aspect, unsigned skipTexture);
  void BeginView(const Camera& camera, const Mat4& viewProj, const Frustum& frustum);
  Surface* Variant(bool unlit, int taps, int points);
  const gl::Program* SurfaceProgram(bool unlit, int taps);
  std::vector<const DrawItem*> Visible(const std::vector<DrawItem>& items, const Frustum& frustum,
                                       const Camera& camera, unsigned skip);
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
};

}  // namespace rv
