#pragma once
// A pedestrian waiting at a pick-up point: it finds its own place in the group from the order in
// which it joined, stands facing the road with a slight turn of its own, and sways on its feet;
// one who hails the car waves an arm. The group's point places every figure on the same spot.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv::content {

class Pedestrian : public Component {
 public:
  static constexpr float kSpacing = 0.75f;     // m between neighbours along the road
  static constexpr float kRowDepth = 0.7f;     // m the second row stands behind the first
  static constexpr float kTurnSpread = 25.0f;  // degrees either way from facing the road

  Vec3 stand{0.0f};            // m from the point: the middle of the first row
  float swayDegrees = 2.0f;    // lean either way
  float swayPeriod = 3.0f;     // s
  Handle<GameObject> body;     // leans
  Handle<GameObject> waveArm;  // waves, when set

  void Update() override;

 private:
  void TakePlace();
  bool placed_ = false;
  float phase_ = 0.0f;   // s, so that neighbours do not sway in step
  float facing_ = 0.0f;  // degrees about y
};

}  // namespace rv::content
