#include "drivers/LaunchDriver.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "content/cars/PlayerCar.h"
#include "content/road/Levels.h"
#include "content/road/TestTrack.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Wheel.h"

namespace rv::drivers {

namespace {

constexpr int kLaunchGearbox = Drivetrain::kShiftLate;
constexpr int kLaunchAids = CarController::kAllAids;
constexpr float kTargetKmh = 100.0f;
constexpr float kBrakeFromKmh = 150.0f;       // well past 100 km/h, into fourth gear
constexpr float kAccelerateBudget = 60.0f;    // s
constexpr float kBrakeBudget = 30.0f;         // s
constexpr float kReverseBudget = 15.0f;       // s
constexpr float kBackingSpeed = 1.0f;         // m/s backwards that counts as backing up
constexpr double kReportResolution = 1000.0;  // figures to thousandths
constexpr const char* kNoCar = "no player car on the road";

// Scene time at which the speed passed `target` between two looks, by linear interpolation.
float Crossing(float t0, float v0, float t1, float v1, float target) {
  if (v1 == v0) return t1;
  return t0 + (target - v0) / (v1 - v0) * (t1 - t0);
}

std::string Seconds(float s) { return std::to_string(static_cast<int>(s)) + " s"; }

double Rounded(float x) { return std::round(static_cast<double>(x) * kReportResolution) / kReportResolution; }

nlohmann::json Figure(const std::optional<float>& x) {
  return x ? nlohmann::json(Rounded(*x)) : nlohmann::json();
}

}  // namespace

LaunchDriver::LaunchDriver() {
  steps_.Add({"load the test track", [this](Engine& e) {
                Setup(e);
                return true;
              }});
  steps_.Add({"accelerate", [this](Engine& e) {
                // The car is the one the first step's load built.
                if (steps_.framesRun() == 0 && FindCar(e))
                  phaseStart_ = lastTime_ = e.time().timeSinceLevelLoad;
                return OnCar(e, &LaunchDriver::Accelerate);
              }});
  steps_.Add({"brake", [this](Engine& e) { return OnCar(e, &LaunchDriver::Brake); }});
  steps_.Add({"back up", [this](Engine& e) { return OnCar(e, &LaunchDriver::Reverse); }});
}

bool LaunchDriver::OnCar(Engine& engine, Phase phase) {
  Input& in = engine.input();
  if (!body_ || !drivetrain_ || !controller_) {
    steps_.Fail(kNoCar);
    Finish(in);
    return false;
  }
  Watch();
  return (this->*phase)(in, engine.time().timeSinceLevelLoad);
}

void LaunchDriver::Setup(Engine& engine) {
  Store& store = engine.store();
  store.SetIntForThisRun(keys::kGearbox.name, kLaunchGearbox);
  store.SetIntForThisRun(keys::kESP.name, kLaunchAids);
  // A level asked for is driven as it is, so its road's grip shows in the figures; anything else
  // (the start scene, the garage) gives way to the test track.
  const SceneManager::Entry* pending = engine.scenes().pending();
  const std::string asked = pending ? pending->name : engine.scene() ? engine.scene()->name() : "";
  const bool level = std::any_of(std::begin(content::kLevels), std::end(content::kLevels),
                                 [&](const content::LevelSpec& l) { return asked == l.name; });
  engine.scenes().LoadScene(level ? asked : std::string(content::kTestTrackName));
}

bool LaunchDriver::FindCar(Engine& engine) {
  GameObject* car = engine.scene() ? engine.scene()->FindWithTag(kPlayerTag) : nullptr;
  if (!car) return false;
  body_ = car->GetComponent<Rigidbody>();
  drivetrain_ = car->GetComponent<Drivetrain>();
  controller_ = car->GetComponent<CarController>();
  for (Wheel* w : car->GetComponentsInChildren<Wheel>()) wheels_.emplace_back(w);
  return body_ && drivetrain_ && controller_;
}

float LaunchDriver::kmh() const { return Magnitude(body_->velocity()) * kMsToKmh; }

int LaunchDriver::CountNonFinite() const {
  const Transform& t = body_->transform();
  int n = !IsFinite(t.position()) + !IsFinite(t.rotation()) + !IsFinite(body_->velocity()) +
          !IsFinite(body_->angularVelocity()) + !std::isfinite(drivetrain_->rpm) +
          !std::isfinite(drivetrain_->throttle);
  for (const Handle<Wheel>& h : wheels_) {
    const Wheel* w = h.get();
    if (!w) continue;
    n += !std::isfinite(w->angularVelocity) + !std::isfinite(w->slipRatio) + !std::isfinite(w->slipVelo) +
         !std::isfinite(w->compression) + !std::isfinite(w->rotation);
  }
  return n;
}

void LaunchDriver::Watch() {
  nanCount_ += CountNonFinite();
  topKmh_ = std::max(topKmh_, kmh());
  maxGear_ = std::max(maxGear_, drivetrain_->gear);
}

bool LaunchDriver::Accelerate(Input& in, float now) {
  in.SetKey(Key::Up, true);
  const float v = kmh();
  if (gears_.empty() || gears_.back() != drivetrain_->gear) gears_.push_back(drivetrain_->gear);
  if (!t0_100_ && v >= kTargetKmh) t0_100_ = Crossing(lastTime_, lastKmh_, now, v, kTargetKmh) - phaseStart_;
  lastTime_ = now;
  lastKmh_ = v;
  if (v < kBrakeFromKmh && now - phaseStart_ < kAccelerateBudget) return false;
  in.SetKey(Key::Up, false);
  in.SetKey(Key::Down, true);
  brakeFromKmh_ = v;
  brakeFrom_ = body_->transform().position();
  phaseStart_ = now;
  return true;
}

bool LaunchDriver::Brake(Input& in, float now) {
  // The controller selects reverse at this same speed, so this is the last look before backing up.
  if (Magnitude(body_->velocity()) < CarController::kRestSpeed) {
    stopTime_ = now - phaseStart_;
    stopDistance_ = Magnitude(body_->transform().position() - brakeFrom_);
    phaseStart_ = now;
    return true;  // the brake stays held
  }
  if (now - phaseStart_ <= kBrakeBudget) return false;
  Finish(in);
  steps_.Fail("the car did not stop within " + Seconds(kBrakeBudget) + " of braking");
  return false;
}

bool LaunchDriver::reversingLampsOn() const {
  const auto& lamps = controller_->BackLight;
  return !lamps.empty() &&
         std::all_of(lamps.begin(), lamps.end(), [](const GameObject* l) { return l->activeSelf(); });
}

bool LaunchDriver::Reverse(Input& in, float now) {
  const float forwardSpeed = Dot(body_->velocity(), body_->transform().forward());
  reverseKmh_ = std::max(reverseKmh_, -forwardSpeed * kMsToKmh);
  reversed_ =
      drivetrain_->gear == Drivetrain::kReverseGear && forwardSpeed < -kBackingSpeed && reversingLampsOn();
  if (!reversed_ && now - phaseStart_ <= kReverseBudget) return false;
  Finish(in);
  if (!reversed_)
    steps_.Fail("the car did not back up within " + Seconds(kReverseBudget) + " at rest with the brake held");
  return reversed_;
}

void LaunchDriver::Finish(Input& in) {
  in.SetKey(Key::Up, false);
  in.SetKey(Key::Down, false);
}

void LaunchDriver::Report(nlohmann::json& out) const {
  out["kpp"] = kLaunchGearbox;
  out["ESP"] = kLaunchAids;
  out["t0_100_s"] = Figure(t0_100_);
  out["top_kmh"] = Rounded(topKmh_);
  // Gearbox gear numbers: 0 reverse, 1 neutral, 2 first, ...
  out["max_gear"] = maxGear_;
  out["max_forward_gear"] = std::max(0, maxGear_ - Drivetrain::kNeutralGear);
  out["gears"] = gears_;
  out["brake_from_kmh"] = Rounded(brakeFromKmh_);
  out["stop_time_s"] = Figure(stopTime_);
  out["stop_distance_m"] = Figure(stopDistance_);
  out["stopped_after_brake"] = stopTime_.has_value();
  out["reversed"] = reversed_;
  out["reverse_kmh"] = Rounded(reverseKmh_);
  out["nan_count"] = nanCount_;
}

}  // namespace rv::drivers
