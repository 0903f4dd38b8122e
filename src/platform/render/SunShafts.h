#pragma once
// The sun-shaft post effect of the camera on the same object: light streaks from the sun's place
// on the screen where the sky shows through. Enabled and disabled like any component; it needs a
// sun to follow, otherwise the picture is left as it is.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class GameObject;

class SunShafts : public Component {
 public:
  Color sunColor{1.0f, 0.9f, 0.7f, 1.0f};
  float intensity = 1.1f;      // 0..4, strength of the added light
  float radius = 0.45f;        // 0..1 of the view height, reach of the streaks around the sun
  float skyThreshold = 0.35f;  // 0..1, sky brightness below which nothing shines

  // The object whose position is the light source (the scene's sun); null stops the effect.
  void SetSun(GameObject* sun) { sun_ = Handle<GameObject>(sun); }
  GameObject* sun() const { return sun_.get(); }

 private:
  Handle<GameObject> sun_;
};

}  // namespace rv
