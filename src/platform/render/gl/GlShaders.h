#pragma once
// The renderer's GLSL programs (internal to the renderer). One set of sources serves desktop OpenGL
// 3.3 core and OpenGL ES 3.0: they are written in the language both share, and only the prelude
// differs. No GL header here: names are plain unsigned integers.
#include <array>
#include <string>

#include "platform/core/Math.h"

namespace rv::gl {

// Every uniform any program uses; a program that lacks one ignores setting it.
// clang-format off
enum class Uniform {
  Models, ViewProj, CameraPos, TexST,
  Color, SpecColor, Shininess, MainTex,
  SunDir, SunColor, AmbientSky, AmbientGround,
  FogColor, Fog,
  ShadowMap, ShadowMatrix, ShadowParams, ShadowNormalOffset,
  PointPosRange, PointColor,
  SkyZenith, SkyHorizon, SkyGround, InvViewProj,
  CamRight, CamUp,
  Source, Depth, Shafts, SunScreen, ShaftParams, BlurStep, ShaftColor,
  Count
};
// clang-format on

inline constexpr int kMaxPointLights = 4;  // the largest pixel-light count of any quality level
// Copies of one mesh drawn by one call; their matrices fit the uniform space OpenGL ES promises.
inline constexpr int kMaxInstances = 32;

// The two kinds of OpenGL the renderer draws with.
enum class Api { Desktop, Es };

// What every shader of `api` starts with: the #version line and, on OpenGL ES, the precision of
// each type (ES gives fragment shaders no float precision and shadow samplers none at all).
std::string Prelude(Api api);
// The whole text of one shader stage: the prelude, the renderer's shared defines, the program's own
// `defines`, then `body`.
std::string StageText(Api api, const std::string& defines, const char* body);

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links for the current context's kind of OpenGL; on failure logs the compiler's
  // message and returns false.
  bool Build(const char* name, const char* vertex, const char* fragment, const std::string& defines = {});
  void Use() const;

  void Set(Uniform u, int v) const;
  void Set(Uniform u, float v) const;
  void Set(Uniform u, const Vec2& v) const;
  void Set(Uniform u, const Vec3& v) const;
  void Set(Uniform u, const Vec4& v) const;
  void Set(Uniform u, const Mat4& m) const;
  void Set(Uniform u, const Mat4* m, int count) const;
  void Set(Uniform u, const Vec4* v, int count) const;
  void Set(Uniform u, const Vec3* v, int count) const;

 private:
  int Location(Uniform u) const { return locations_[static_cast<int>(u)]; }
  unsigned id_ = 0;
  std::array<int, static_cast<int>(Uniform::Count)> locations_{};
};

// The sources, without the prelude.
namespace source {
extern const char* const kSurfaceVertex;  // lit and unlit meshes
extern const char* const
    kSurfaceFragment;  // lit, with SHADOW_TAPS and POINT_LIGHTS defined; with UNLIT, emissive
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;  // one triangle over the view
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kShaftMaskFragment;
extern const char* const kShaftBlurFragment;
extern const char* const kShaftCompositeFragment;

struct Named {
  const char* name;
  const char* text;
};
// Every source above, by its name.
extern const Named kAll[11];
}  // namespace source

// Texture units the samplers are bound to.
inline constexpr int kMainTexUnit = 0;
inline constexpr int kShadowMapUnit = 1;
inline constexpr int kSourceUnit = 0;
inline constexpr int kDepthUnit = 1;   // the shaft mask reads the depth here
inline constexpr int kShaftsUnit = 1;  // the composite reads the streaks here

// Vertex attribute slots of meshes and billboards.
inline constexpr unsigned kPositionSlot = 0;
inline constexpr unsigned kNormalSlot = 1;
inline constexpr unsigned kUvSlot = 3;
inline constexpr unsigned kColorSlot = 4;
inline constexpr unsigned kInstanceCenterSizeSlot = 5;
inline constexpr unsigned kInstanceColorSlot = 6;

}  // namespace rv::gl
