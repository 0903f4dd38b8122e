#pragma once
// A lane-occupancy zone beside a traffic car: it says whether the neighbouring lane is free.
#include "platform/Component.h"

namespace rv {

class TrafficTrigger : public Component {
 public:
  // The zone is empty. It starts false, so a car changes lane only once something has been seen
  // to leave the zone.
  bool Pusto = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace rv
