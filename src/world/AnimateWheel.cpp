#include "world/AnimateWheel.h"

#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"

namespace rv {

void AnimateWheel::Update() {
  wheel->GetWorldPose(Wheelpos, Wheelrot);
  WheelModel->transform().SetPositionAndRotation(Wheelpos, Wheelrot);
}

}  // namespace rv
