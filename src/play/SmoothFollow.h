#pragma once
// A chase camera: it trails its target from behind at a fixed height, turning after the target's
// heading with damping, and looks at it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {

class GameObject;

class SmoothFollow : public Component {
 public:
  Handle<GameObject> target;     // what to follow; none: the camera stays put
  float distance = 10.0f;        // m behind the target
  float height = 5.0f;           // m above the target
  float rotationDamping = 3.0f;  // 1/s, how fast the heading catches up
  Vec3 shake{0.0f};              // m added to the trailing place, for a crash's jolt

  void LateUpdate() override;
};

}  // namespace rv
