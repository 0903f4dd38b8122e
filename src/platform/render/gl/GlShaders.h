#pragma once
// The renderer's GLSL programs (internal to the renderer). The sources are valid GLSL ES 3.00 apart
// from the #version line, so the Android build can use them unchanged. No GL header here: names are
// plain unsigned integers.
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

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure logs the compiler's message and returns false.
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

// The sources, without the #version line.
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
