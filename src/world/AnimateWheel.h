#pragma once
// Keeps a wheel model on the pose of its wheel collider, every frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rv {

class WheelCollider;

class AnimateWheel : public Component {
 public:
  GameObject* WheelModel = nullptr;  // in the same car as the collider
  WheelCollider* wheel = nullptr;
  Vec3 wheelPosition{0.0f};  // m, world
  Quat wheelRotation{kIdentity};

  void Update() override;
};

}  // namespace rv
