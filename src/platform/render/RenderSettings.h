#pragma once
// A scene's sky, ambient light and distance fog. The renderer uses the first active one in the
// scene, or these defaults when there is none.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {

class RenderSettings : public Component {
 public:
  // Joins the scene's render world while enabled on an active object.
  void OnEnable() override;
  void OnDisable() override;

  Color skyZenith{0.25f, 0.45f, 0.8f, 1.0f};
  Color skyHorizon{0.7f, 0.8f, 0.9f, 1.0f};
  Color groundColor{0.35f, 0.35f, 0.33f, 1.0f};   // below the horizon
  Color ambientSky{0.45f, 0.5f, 0.58f, 1.0f};     // light from above on surfaces facing up
  Color ambientGround{0.25f, 0.23f, 0.2f, 1.0f};  // light from below on surfaces facing down
  bool fog = false;
  Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};
  float fogStart = 60.0f;  // m from the camera where fog begins
  float fogEnd = 400.0f;   // m where it hides everything
};

}  // namespace rv
