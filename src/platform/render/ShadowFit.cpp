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
}  // namespace

ShadowSetup FitShadow(const Light& sun, const Camera& reference, float aspect, const QualityLevel& quality) {
  ShadowSetup shadow;
  if (sun.shadows == LightShadows::None) return shadow;
  const int size = quality.shadowMapSize;
  // The light looks along the sun's direction; fit a square around the view's slice up to the
  // shadow distance, seen from the light.
  const float distance = std::min(quality.shadowDistance, reference.farClipPlane);
  const Mat4 lightView = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) *
                         glm::inverse(glm::mat4_cast(sun.transform().rotation()));
  const Mat4 projection = reference.projectionMatrix(aspect);
  const Mat4 toWorld = glm::inverse(projection * reference.viewMatrix());
  const Vec4 farClip = projection * Vec4(0.0f, 0.0f, -distance, 1.0f);
  Vec3 lo(1e30f), hi(-1e30f);
  for (float z : {-1.0f, farClip.z / farClip.w})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) {
        const Vec4 w = toWorld * Vec4(x, y, z, 1.0f);
        const Vec3 l = Vec3(lightView * Vec4(Vec3(w) / w.w, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
      }
  // A square whose side only changes in coarse steps and whose centre moves by whole texels: the
  // shadow edges stay put while the camera turns and drives.
  const float step = distance / kSideSteps;
  const float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / step) * step;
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
  shadow.normalOffset = texel * kShadowNormalOffsetTexels;
  shadow.side = side;
  shadow.on = true;
  return shadow;
}

}  // namespace rv
