#pragma once
// Where the sun's shadow map lies this frame: a square seen from the sun around the main view's
// slice up to the quality level's shadow distance, narrowed to what in it takes shadows, and how
// many texels the map needs for that. Free of GL; the back end draws the casters with
// `viewProj` and the lit surfaces look up with `lookup`.
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace rv {

class Camera;
class Light;
struct QualityLevel;

struct ShadowSetup {
  bool on = false;
  Mat4 viewProj{1.0f};  // world to the shadow map's clip space
  Mat4 lookup{1.0f};    // world to shadow-map texture coordinates and depth
  int size = 0;         // texels along each side of the map
  int taps = 0;
  Vec4 params{0.0f};          // filter step, strength, fade start, 1 / fade length
  float distance = 0.0f;      // m from the camera where the shadows have faded out
  float normalOffset = 0.0f;  // m, lookups move off the surface by this (acne guard)
  float side = 0.0f;          // m, the square's edge
};

// Off when the sun casts no shadows. `receivers`, the box around what the view shows that takes
// shadows, narrows the square to it (off when they do not meet), and the map keeps as many texels
// a metre as the level's whole map over the whole slice: the same shadows from fewer texels.
ShadowSetup FitShadow(const Light& sun, const Camera& reference, float aspect, const QualityLevel& quality,
                      const Bounds* receivers = nullptr);

}  // namespace rv
