#include "world/PickUpPoint.h"

#include <string>

#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

namespace {

// The bonus variant enlarges every group. A stored variant the level does not have counts as the
// first, as the road generator's car does; it has already said so when it placed that car.
int BonusVariant(const Store& store) {
  const int variant = keys::Read(store, keys::kBonusCar);
  return variant >= 0 && variant < keys::kBonusVariants ? variant : 0;
}

}  // namespace

void PickUpPoint::Start() {
  ChisloPassazhirov = random().Range(kFewestPassengers, kMostPassengers + 1) + BonusVariant(store());
  Ludi.assign(ChisloPassazhirov, nullptr);
  pass = random().Range(0, static_cast<int>(cheloveki.size()));
  mony = ChisloPassazhirov * kFarePerPassenger;
  if (cheloveki.empty())
    log::Warning("the pick-up point " + gameObject().name + " has no figures; its passengers wait unseen");
}

void PickUpPoint::Update() {
  if (chelovek >= ChisloPassazhirov || cheloveki.empty()) return;
  const Transform& point = transform();
  GameObject* figure = scene().Instantiate(cheloveki[pass], point.position(), point.rotation());
  figure->transform().SetParent(&transform());
  Ludi[chelovek] = figure;
  ++chelovek;
  pass = (pass + 1) % static_cast<int>(cheloveki.size());
}

void PickUpPoint::OnTriggerStay(Collider& other) {
  if (paid_) return;
  const Rigidbody* body = other.attachedRigidbody();
  if (!body || Magnitude(body->velocity()) >= kStoppedSpeed) return;
  Pause = scene().FindObjectOfType<FareCollector>();
  if (!Pause) return;
  Pause->CollectFare(mony);
  paid_ = true;
  DestroyPeople();
}

void PickUpPoint::DestroyPeople() {
  for (const Handle<GameObject>& person : Ludi)
    if (person) scene().Destroy(person.get());
  scene().Destroy(&gameObject());
}

}  // namespace rv
