#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Quality.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace rv {

namespace {
constexpr float kShadowCasterMargin = 60.0f;  // m behind the view towards the sun where casters still count
constexpr float kShadowFadeShare = 0.2f;      // of the shadow distance over which shadows fade out
constexpr float kShadowNormalOffsetTexels = 1.5f;
constexpr float kSideSteps = 16.0f;  // the square's side changes in steps of the shadow distance / this
constexpr int kMapSizeStep = 256;    // texels: a narrowed map's side is a whole number of these

struct Box2 {
  Vec3 lo{1e30f};
  Vec3 hi{-1e30f};
  void Add(const Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// The receivers' box seen from the light.
Box2 InLight(const Bounds& b, const Mat4& lightView) {
  Box2 box;
  for (float x : {b.min.x, b.max.x})
    for (float y : {b.min.y, b.max.y})
      for (float z : {b.min.z, b.max.z}) box.Add(Vec3(lightView * Vec4(x, y, z, 1.0f)));
  return box;
}
}  // namespace

ShadowSetup FitShadow(const Light& sun, const Camera& reference, float aspect, const QualityLevel& quality,
                      const Bounds* receivers) {
  ShadowSetup shadow;
  if (sun.shadows == LightShadows::None) return shadow;
  // The light looks along the sun's direction; fit a square around the view's slice up to the
  // shadow distance, seen from the light.
  const float distance = std::min(quality.shadowDistance, reference.farClipPlane);
  const Mat4 lightView = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) *
                         glm::inverse(glm::mat4_cast(sun.transform().rotation()));
  const Mat4 projection = reference.projectionMatrix(aspect);
  const Mat4 toWorld = glm::inverse(projection * reference.viewMatrix());
  const Vec4 farClip = projection * Vec4(0.0f, 0.0f, -distance, 1.0f);
  Box2 slice;
  for (float z : {-1.0f, farClip.z / farClip.w})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) {
        const Vec4 w = toWorld * Vec4(x, y, z, 1.0f);
        slice.Add(Vec3(lightView * Vec4(Vec3(w) / w.w, 1.0f)));
      }
  // A square whose side only changes in coarse steps and whose centre moves by whole texels: the
  // shadow edges stay put while the camera turns and drives.
  const float step = distance / kSideSteps;
  auto sideOf = [step](const Box2& b) {
    return std::ceil(std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y) / step) * step;
  };
  const float sliceSide = sideOf(slice);
  Box2 fitted = slice;
  if (receivers) {
    const Box2 r = InLight(*receivers, lightView);
    fitted.lo = Vec3(glm::max(Vec2(slice.lo), Vec2(r.lo)), slice.lo.z);
    fitted.hi = Vec3(glm::min(Vec2(slice.hi), Vec2(r.hi)), slice.hi.z);
    if (fitted.hi.x <= fitted.lo.x || fitted.hi.y <= fitted.lo.y) return shadow;  // nothing takes a shadow
  }
  const Vec3 lo = fitted.lo, hi = fitted.hi;
  const float side = sideOf(fitted);
  const float wanted = static_cast<float>(quality.shadowMapSize) * side / sliceSide;
  const int size =
      std::min(quality.shadowMapSize,
               kMapSizeStep * static_cast<int>(std::ceil(wanted / static_cast<float>(kMapSizeStep))));
  const float texel = side / size;
  Vec2 centre = (Vec2(lo) + Vec2(hi)) * 0.5f;
  centre = glm::floor(centre / texel) * texel;
  const float half = side * 0.5f;
  // OpenGL eye space looks down -z: the near plane is at -z = -hi.z - margin.
  const Mat4 lightProj = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                    -hi.z - kShadowCasterMargin, -lo.z);
  shadow.viewProj = lightProj * lightView;
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadow.lookup = bias * shadow.viewProj;
  shadow.taps = sun.shadows == LightShadows::Hard ? 1 : quality.shadowFilterTaps;
  const float fade = distance * kShadowFadeShare;
  shadow.params =
      Vec4(quality.shadowFilterWidth / size, clamp01(sun.shadowStrength), distance - fade, 1.0f / fade);
  shadow.distance = distance;
  shadow.size = size;
  shadow.normalOffset = texel * kShadowNormalOffsetTexels;
  shadow.side = side;
  shadow.on = true;
  return shadow;
}

}  // namespace rv
