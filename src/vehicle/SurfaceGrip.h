#pragma once
// What the ground lets a tyre grip, for a wheel that stands on it: a component beside a ground
// collider, found through the wheel's ray hit. Ground without one grips as dry asphalt (1).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rv {

class SurfaceGrip : public Component {
 public:
  static constexpr float kDryAsphalt = 1.0f;

  // Factor on the tyre force at `worldPoint` on this ground: 1 dry asphalt, less where it is slippery.
  virtual float GripAt(const Vec3& worldPoint) const = 0;
};

}  // namespace rv
