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

HardBrakeDriver::HardBrakeDriver() {
  steps_.Add({"find the car", [this](Engine& e) { return StartRolling(e); }});
  steps_.Add({"brake", [this](Engine& e) { return BrakeToAStand(e); }});
  steps_.Add({"stand", [this](Engine& e) { return Stand(e); }});
}

bool HardBrakeDriver::StartRolling(Engine& engine) {
  Scene* scene = engine.scene();
  GameObject* car = scene ? scene->FindWithTag(kPlayerTag) : nullptr;
  body_ = car ? car->GetComponent<Rigidbody>() : nullptr;
  if (!body_) return false;
  SetRolling(*car);
  engine.input().SetKey(Key::Down, true);
  brakeStart_ = engine.time().timeSinceLevelLoad;
  brakeFrom_ = car->transform().position();
  return true;
}

bool HardBrakeDriver::CarThere() {
  if (!body_) steps_.Fail("the car went missing");
  return static_cast<bool>(body_);
}

bool HardBrakeDriver::BrakeToAStand(Engine& engine) {
  if (!CarThere()) return false;
  CountSmoke();
  if (Magnitude(body_->velocity()) * kMsToKmh > kStandingKmh) return false;
  const float now = engine.time().timeSinceLevelLoad;
  engine.input().SetKey(Key::Down, false);
  stopTime_ = now - brakeStart_;
  stopDistance_ = Magnitude(body_->transform().position() - brakeFrom_);
  stoppedAt_ = now;
  if (auto* marks = engine.scene()->FindObjectOfType<Skidmarks>()) marks_ = marks->numMarks();
  return true;
}

bool HardBrakeDriver::Stand(Engine& engine) {
  if (!CarThere()) return false;
  CountSmoke();
  return engine.time().timeSinceLevelLoad - stoppedAt_ >= kStandSeconds;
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
  out["stop_distance_m"] = stopDistance_;
  out["skid_sections"] = marks_;
  out["smoke_particles_most"] = smokeMost_;
}

}  // namespace rv::drivers
