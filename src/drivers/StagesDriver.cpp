#include "drivers/StagesDriver.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/road/TestTrack.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Tags.h"

namespace rv::drivers {

namespace {

constexpr float kTargetKmh = 100.0f;
constexpr float kRiseWindow = 3.0f;     // s
constexpr float kLeastRise = 0.3f;      // km/h within the window: less, and the car is at its top speed
constexpr float kDriveBudget = 150.0f;  // s per stage
constexpr float kTrackLeft =
    content::kTestTrackAhead - 100.0f;  // m from the start: beyond it the track would end under the car
constexpr double kReportResolution = 1000.0;

double Rounded(float x) { return std::round(static_cast<double>(x) * kReportResolution) / kReportResolution; }

}  // namespace

StagesDriver::StagesDriver() {
  steps_.Add({"load the test track", [](Engine& e) {
                e.scenes().LoadScene(content::kTestTrackName);
                return true;
              }});
  steps_.Add({"survey the car", [this](Engine& e) { return Survey(e); }});
}

bool StagesDriver::Survey(Engine& engine) {
  GameObject* car = engine.scene()->FindWithTag(kPlayerTag);
  const CarUpgrades* tuning = car ? car->GetComponent<CarUpgrades>() : nullptr;
  if (!tuning || tuning->Stage.empty() || tuning->recordKey.empty()) {
    Fail(engine, "no player car with engine stages and a memory key on the test track");
    return false;
  }
  stages_ = tuning->Stage;
  record_ = tuning->Purchases;
  key_ = tuning->recordKey;
  for (size_t i = 0; i < stages_.size(); ++i)
    steps_.Add({"drive stage " + std::to_string(i), [this](Engine& e) { return DriveStage(e); }});
  LoadStage(engine);
  return true;
}

bool StagesDriver::DriveStage(Engine& engine) {
  const float now = engine.time().timeSinceLevelLoad;
  // The stage's car is the one its load built.
  const bool carThere = steps_.framesRun() == 0 ? FindCar(engine) : body_ && drivetrain_;
  if (!carThere) {
    Fail(engine, "the player car went missing");
    return false;
  }
  if (steps_.framesRun() == 0) {
    start_ = lastTime_ = windowTime_ = now;
    lastKmh_ = windowKmh_ = 0.0f;
  }
  if (!Drive(engine, now)) return false;
  engine.input().SetKey(Key::Up, false);
  if (results_.size() < stages_.size()) LoadStage(engine);
  return true;
}

void StagesDriver::Fail(Engine& engine, const char* why) {
  steps_.Fail(why);
  engine.input().SetKey(Key::Up, false);
}

void StagesDriver::LoadStage(Engine& engine) {
  PurchaseRecord k = record_;
  std::fill(k.boughtStages.begin(), k.boughtStages.end(), 1);
  k.chosenStage = static_cast<int>(results_.size());
  Store& store = engine.store();
  store.SetStringForThisRun(key_, k.Encode());
  store.SetIntForThisRun(keys::kGearbox.name, Drivetrain::kShiftLate);
  store.SetIntForThisRun(keys::kESP.name, CarController::kAllAids);
  engine.scenes().LoadScene(content::kTestTrackName);
}

bool StagesDriver::FindCar(Engine& engine) {
  GameObject* car = engine.scene()->FindWithTag(kPlayerTag);
  if (!car) return false;
  body_ = car->GetComponent<Rigidbody>();
  drivetrain_ = car->GetComponent<Drivetrain>();
  if (!body_ || !drivetrain_) return false;
  const size_t stage = results_.size();
  results_.push_back({static_cast<int>(stage), std::nullopt, 0.0f, false, drivetrain_->maxTorque,
                      drivetrain_->finalDriveRatio, stages_[stage]});
  return true;
}

bool StagesDriver::Drive(Engine& engine, float now) {
  Result& r = results_.back();
  engine.input().SetKey(Key::Up, true);
  const float v = Magnitude(body_->velocity()) * kMsToKmh;
  if (!r.t0_100 && v >= kTargetKmh) {
    // Linear between the two looks around the crossing.
    const float t =
        v == lastKmh_ ? now : lastTime_ + (kTargetKmh - lastKmh_) / (v - lastKmh_) * (now - lastTime_);
    r.t0_100 = t - start_;
  }
  lastTime_ = now;
  lastKmh_ = v;
  r.topKmh = std::max(r.topKmh, v);
  r.trackEnded = body_->transform().position().z > kTrackLeft;
  bool done = r.trackEnded || now - start_ > kDriveBudget;
  if (now - windowTime_ >= kRiseWindow) {
    done = done || (r.t0_100 && v - windowKmh_ < kLeastRise);
    windowTime_ = now;
    windowKmh_ = v;
  }
  return done;
}

void StagesDriver::Report(nlohmann::json& out) const {
  nlohmann::json stages = nlohmann::json::array();
  for (const Result& r : results_) {
    stages.push_back({
        {"stage", r.stage},
        {"t0_100_s", r.t0_100 ? nlohmann::json(Rounded(*r.t0_100)) : nlohmann::json()},
        {"top_kmh", Rounded(r.topKmh)},
        {"track_ended", r.trackEnded},
        {"maxTorque", r.maxTorque},
        {"finalDriveRatio", r.finalDriveRatio},
        {"sheet_Razgon", r.sheet.ZeroTo100},
        {"sheet_MaxSpeed", r.sheet.MaxSpeed},
    });
  }
  out["stages"] = stages;
  out["kpp"] = Drivetrain::kShiftLate;
  out["ESP"] = CarController::kAllAids;
}

}  // namespace rv::drivers
