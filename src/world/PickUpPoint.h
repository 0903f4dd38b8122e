#pragma once
// A passenger pick-up point of the bonus level. A small group gathers at it, one figure per frame;
// when any body comes to a stop in its trigger zone, the group's fare is paid to the run
// controller and the point vanishes with its pedestrians. The road generator removes a point that is never
// stopped at together with the road piece whose origin it stands on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace rv {

class FareCollector;

class PickUpPoint : public Component {
 public:
  static constexpr int kFarePerPassenger = 40;
  static constexpr int kFewestPassengers = 1;  // before the bonus variant is added
  static constexpr int kMostPassengers = 5;
  static constexpr float kStoppedSpeed = 0.05f;  // m/s: a body slower than this has stopped

  std::vector<Template> pedestrianTemplates;      // the figures a group is made of
  std::vector<Handle<GameObject>> placedFigures;  // the pedestrians placed, one slot per passenger
  int passengerCount = 0;                         // passengers at this point
  int placedCount = 0;                            // pedestrians placed so far
  int pass = 0;                                   // index in pedestrianTemplates of the next figure
  int passengerFare = 0;                          // the fare
  FareCollector* fares = nullptr;                 // the run controller, found when the fare is paid

  void Start() override;
  void Update() override;
  void OnTriggerStay(Collider& other) override;
  // Removes the group and the pick-up point.
  void DestroyPeople();

  bool paid() const { return paid_; }
  // The middle of the zone a car stops in, in the world: the trigger's middle.
  Vec3 WaitingPlace() const;

 private:
  // The point goes at the end of the frame; until then more bodies may stop in it, and another
  // collider of the same body reports the same stop again.
  bool paid_ = false;
};

}  // namespace rv
