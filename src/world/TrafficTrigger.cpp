#include "world/TrafficTrigger.h"

namespace rv {

void TrafficTrigger::OnTriggerEnter(Collider&) { Pusto = false; }
void TrafficTrigger::OnTriggerStay(Collider&) { Pusto = false; }
void TrafficTrigger::OnTriggerExit(Collider&) { Pusto = true; }

}  // namespace rv
