#include "world/PickUpPoint.h"

#include <string>

#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/FareCollector.h"

namespace rv {

namespace {

// The bonus variant enlarges every group. A stored variant the level does not have counts as the
// first, as the road generator's car does; it has already said so when it placed that car.
int BonusVariant(const Store& store) {
  const int variant = keys::Read(store, keys::kBonusCar);
  return variant >= 0 && variant < keys::kBonusVariants ? variant : 0;
}

}  // namespace

Vec3 PickUpPoint::WaitingPlace() const {
  const auto* zone = gameObject().GetComponent<BoxCollider>();
  return transform().TransformPoint(zone ? zone->center() : Vec3(0.0f));
}

void PickUpPoint::Start() {
  passengerCount = random().Range(kFewestPassengers, kMostPassengers + 1) + BonusVariant(store());
  placedFigures.assign(passengerCount, nullptr);
  pass = random().Range(0, static_cast<int>(pedestrianTemplates.size()));
  passengerFare = passengerCount * kFarePerPassenger;
  if (pedestrianTemplates.empty())
    log::Warning("the pick-up point " + gameObject().name + " has no figures; its passengers wait unseen");
}

void PickUpPoint::Update() {
  if (placedCount >= passengerCount || pedestrianTemplates.empty()) return;
  const Transform& point = transform();
  GameObject* figure = scene().Instantiate(pedestrianTemplates[pass], point.position(), point.rotation());
  figure->transform().SetParent(&transform());
  placedFigures[placedCount] = figure;
  ++placedCount;
  pass = (pass + 1) % static_cast<int>(pedestrianTemplates.size());
}

void PickUpPoint::OnTriggerStay(Collider& other) {
  if (paid_) return;
  const Rigidbody* body = other.attachedRigidbody();
  if (!body || Magnitude(body->velocity()) >= kStoppedSpeed) return;
  fares = scene().FindObjectOfType<FareCollector>();
  if (!fares) return;
  fares->CollectFare(passengerFare);
  paid_ = true;
  DestroyPeople();
}

void PickUpPoint::DestroyPeople() {
  for (const Handle<GameObject>& person : placedFigures)
    if (person) scene().Destroy(person.get());
  scene().Destroy(&gameObject());
}

}  // namespace rv
