#include "world/AnimateWheel.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"

namespace rv {

void AnimateWheel::Update() {
  RV_ASSERT(wheel && WheelModel, "a wheel animator needs its wheel collider and its wheel model");
  wheel->GetWorldPose(wheelPosition, wheelRotation);
  WheelModel->transform().SetPositionAndRotation(wheelPosition, wheelRotation);
}

}  // namespace rv
