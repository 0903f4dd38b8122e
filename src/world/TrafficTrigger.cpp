#include "world/TrafficTrigger.h"

#include <algorithm>

namespace rv {

void TrafficTrigger::Occupy(const Collider& other) {
  vacant = false;
  if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.push_back(&other);
}

void TrafficTrigger::OnTriggerEnter(Collider& other) { Occupy(other); }
void TrafficTrigger::OnTriggerStay(Collider& other) { Occupy(other); }

void TrafficTrigger::OnTriggerExit(Collider& other) {
  std::erase(inside_, &other);
  vacant = inside_.empty();
}

}  // namespace rv
