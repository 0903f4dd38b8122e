#include "play/SmoothFollow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rv {

namespace {
// Moves angle `from` towards `to` (degrees) by `t` (0..1) of the shorter way around.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * clamp01(t); }
}  // namespace

void SmoothFollow::LateUpdate() {
  GameObject* followed = target.get();
  if (!followed) return;
  const Transform& t = followed->transform();
  const float wantedYaw = t.eulerAngles().y;
  const float wantedHeight = t.position().y + height;
  const float yaw = LerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * time().deltaTime);
  Vec3 position = t.position() - distance * (Euler(0.0f, yaw, 0.0f) * kForward);
  position.y = wantedHeight;
  transform().SetPosition(position + shake);
  transform().LookAt(t.position(), kUp);
}

}  // namespace rv
