/*
 * Each frame aims the object at Zoom, then orbits it; at 0.2 degrees a full circle takes 1800
 * frames.
 */
#include "garage/RotateCar.h"

#include "platform/core/Transform.h"

namespace rv {

void RotateCar::Update() {
  if (!Zoom) return;
  const Vec3 centre = Zoom->position();
  transform().LookAt(centre, kUp);
  transform().RotateAround(centre, kUp, -speedRotate);
}

}  // namespace rv
