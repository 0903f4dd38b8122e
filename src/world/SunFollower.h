#pragma once
// Keeps the sun at its starting height and horizontal offset from the player's car while the sun
// shafts are on, so the light the effect streams from stays in the same place in the player's sky
// however far the car drives. With them off the sun stays put (the world shift still moves it).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {

class SunFollower : public Component {
 public:
  static constexpr int kShaftsOn = 1;

  int shaft = 0;              // the sun-shaft setting: kShaftsOn, anything else off
  Vec3 StartTransform{0.0f};  // m, the sun's position at start: its offset from the car
  Handle<GameObject> Player;  // the player's car

  void Start() override;
  void Update() override;
};

}  // namespace rv
