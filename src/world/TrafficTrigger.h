#pragma once
// A lane-occupancy zone beside a traffic car: it says whether the neighbouring lane is free.
#include <vector>

#include "platform/core/Component.h"

namespace rv {

class TrafficTrigger : public Component {
 public:
  // The zone is empty. It starts false, so a car changes lane only once something has been seen
  // to leave the zone.
  bool vacant = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  // The zone is empty once the last collider in it has left: the road borders of consecutive
  // pieces, or two cars side by side, overlap it together, and one of them leaving does not free
  // the lane.
  void OnTriggerExit(Collider& other) override;

 private:
  void Occupy(const Collider& other);
  std::vector<const Collider*> inside_;  // identities only; a destroyed collider is reported leaving
};

}  // namespace rv
