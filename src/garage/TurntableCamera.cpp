#include "garage/TurntableCamera.h"

#include "platform/core/Transform.h"

namespace rv {

void TurntableCamera::Update() {
  if (!Zoom) return;
  const Vec3 centre = Zoom->position();
  transform().LookAt(centre, kUp);
  transform().RotateAround(centre, kUp, -speedRotate);
}

}  // namespace rv
