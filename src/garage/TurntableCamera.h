#pragma once
// The garage's turning view: the object (a camera) faces a point on the car on display and orbits
// it about the world's vertical axis by a fixed step each frame.
#include "platform/core/Component.h"

namespace rv {

class TurntableCamera : public Component {
 public:
  float speedRotate = 0.2f;   // degrees per frame (not scaled by time)
  Transform* Zoom = nullptr;  // the point looked at and orbited

  void Update() override;
};

}  // namespace rv
