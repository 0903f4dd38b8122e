#pragma once
// A light source. The sun is a directional light shining along its object's forward axis; a lamp's
// glow is a point light beside its emissive mesh, lit while its object is active.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };  // soft: filtered edges where the quality level allows

class Light : public Component {
 public:
  // Joins the scene's render world while enabled on an active object.
  void OnEnable() override;
  void OnDisable() override;

  LightType type = LightType::Directional;
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 1.0f;                     // 0..8, multiplies the colour
  float range = 10.0f;                        // m, point lights: reach of the light
  LightShadows shadows = LightShadows::None;  // directional lights only
  float shadowStrength = 0.8f;                // 0..1, how much of the light a shadow takes away

  // The way the light travels (directional lights).
  Vec3 direction() const;
};

}  // namespace rv
