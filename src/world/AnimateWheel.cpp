#include "world/AnimateWheel.h"

#include "platform/GameObject.h"
#include "platform/WheelCollider.h"

namespace rv {

void AnimateWheel::Update() {
  wheel->GetWorldPose(Wheelpos, Wheelrot);
  WheelModel->transform().SetPositionAndRotation(Wheelpos, Wheelrot);
}

}  // namespace rv
