#include "drivers/HardBrakeDriver.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/cars/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Skidmarks.h"
#include "vehicle/Wheel.h"

namespace rv::drivers {

namespace {
constexpr float kBrakeFromKmh = 100.0f;
constexpr float kStandingKmh = 3.0f;   // let go before the held brake selects reverse (0.5 km/h)
constexpr float kStandSeconds = 6.0f;  // s of standing still, with the marks and the last smoke in view
}  // namespace

void HardBrakeDriver::SetRolling(GameObject& car) {
  const float speed = kBrakeFromKmh / kMsToKmh;
  body_->SetVelocity(car.transform().forward() * speed);
  for (Wheel* w : car.GetComponentsInChildren<Wheel>()) w->angularVelocity = speed / w->radius;
}

void HardBrakeDriver::Frame(Engine& engine) {
  Input& in = engine.input();
  Scene* scene = engine.scene();
  const float now = engine.time().timeSinceLevelLoad;
  if (phase_ == Phase::FindCar) {
    GameObject* car = scene ? scene->FindWithTag(kPlayerTag) : nullptr;
    body_ = car ? car->GetComponent<Rigidbody>() : nullptr;
    if (!body_) return;
    SetRolling(*car);
    in.SetKey(Key::Down, true);
    brakeStart_ = now;
    phase_ = Phase::Brake;
    return;
  }
  if (phase_ == Phase::Done) return;
  if (!body_) {
    phase_ = Phase::Done;
    return;
  }
  CountSmoke();
  if (phase_ == Phase::Stand) {
    if (now - stoppedAt_ >= kStandSeconds) phase_ = Phase::Done;
    return;
  }
  if (Magnitude(body_->velocity()) * kMsToKmh > kStandingKmh) return;
  in.SetKey(Key::Down, false);
  stopTime_ = now - brakeStart_;
  stoppedAt_ = now;
  if (auto* marks = scene->FindObjectOfType<Skidmarks>()) marks_ = marks->numMarks();
  phase_ = Phase::Stand;
}

void HardBrakeDriver::CountSmoke() {
  int alive = 0;
  for (const ParticleSystem* p : body_->gameObject().GetComponentsInChildren<ParticleSystem>())
    alive += p->particleCount();
  smokeMost_ = std::max(smokeMost_, alive);
}

void HardBrakeDriver::Report(nlohmann::json& out) const {
  out["brake_from_kmh"] = kBrakeFromKmh;
  out["stop_time_s"] = stopTime_;
  out["skid_sections"] = marks_;
  out["smoke_particles_most"] = smokeMost_;
}

}  // namespace rv::drivers
