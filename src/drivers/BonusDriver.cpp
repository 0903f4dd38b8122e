#include "drivers/BonusDriver.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "content/road/Passengers.h"
#include "content/road/RoadPieces.h"
#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "play/BonusLevelRules.h"
#include "play/RunController.h"
#include "vehicle/CarController.h"
#include "vehicle/Tags.h"
#include "world/PickUpPoint.h"
#include "world/RoadGenerator.h"

namespace rv::drivers {

namespace {

constexpr float kLookAhead = 150.0f;       // m: pick-up points farther ahead are not planned for yet
constexpr float kPlanDeceleration = 2.5f;  // m/s², gentle, so the stop lands in the zone
constexpr float kSpeedSlack = 1.0f;        // m/s above the planned speed before braking
constexpr float kCreepSpeed = 1.0f;        // m/s: slower, the brake key would select reverse
constexpr float kCarHalfLength = 2.3f;     // m: the car is in the zone while its middle is this far inside
constexpr float kStopWithin =
    content::kPickUpZoneLength / 2 - kCarHalfLength;  // m either side of the zone's middle
constexpr float kWaitBudget = 10.0f;  // s of standing in a zone without a fare before driving on
constexpr float kAcrossRoad = 15.0f;  // m to either side: a point farther off is not on this road

// Counts the car's collisions with traffic, as the run controller sees them.
class TrafficHits : public Component {
 public:
  int count = 0;
  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject && c.gameObject->CompareTag(kTrafficTag)) ++count;
  }
};

}  // namespace

bool BonusDriver::Attach(Scene& scene) {
  const RoadGenerator* roadGenerator = scene.FindObjectOfType<RoadGenerator>();
  if (!roadGenerator || !roadGenerator->Player || !roadGenerator->bonus) return false;
  car_ = roadGenerator->Player.get();
  body_ = car_->GetComponent<Rigidbody>();
  run_ = car_->GetComponent<RunState>();
  if (!body_ || !run_) return false;
  if (!probed_) car_->AddComponent<TrafficHits>();
  probed_ = true;
  return true;
}

void BonusDriver::Frame(Engine& engine) {
  Scene* scene = engine.scene();
  if (phase_ == Phase::Done || !scene) return;
  if (!car_ && !Attach(*scene)) return;
  if (!car_ || !body_) {
    failure_ = "the car went missing";
    phase_ = Phase::Done;
    return;
  }
  if (run_->runState == RunState::kGameOver) {
    End(engine);
    return;
  }
  Pause(engine);
  if (run_->runState != RunState::kRunning || (pauseStartedReal_ >= 0.0f && !pauseDone_)) return;

  autopilot_.Frame(engine);
  Input& in = engine.input();
  const float speed = Magnitude(body_->velocity());
  const float now = engine.time().timeSinceLevelLoad;
  if (phase_ == Phase::Stop) {
    Wait(in, now);
    return;
  }
  if (!target_ || target_->paid()) ChooseTarget(*scene);
  if (target_) Approach(in, speed);
  if (picture_ == Picture::Approach && target_ && fares_.empty() && AheadOf(*target_) < kApproachPicture)
    pictureDue_ = true;
  if (phase_ == Phase::Stop) stoppedSince_ = now;
}

void BonusDriver::Pause(Engine& engine) {
  Input& in = engine.input();
  in.SetKey(Key::Escape, false);  // a press lasts one frame
  const float real = engine.time().realtimeSinceStartup;
  if (pauseDone_) return;
  if (pauseStartedReal_ < 0.0f) {
    if (engine.time().timeSinceLevelLoad < kPauseAt || phase_ == Phase::Stop) return;
    autopilot_.Release(in);
    in.SetKey(Key::Escape, true);
    pauseStartedReal_ = real;
    return;
  }
  if (run_->runState == RunState::kPaused) pausedSeconds_ += engine.time().unscaledDeltaTime;
  if (real - pauseStartedReal_ < kPauseFor) return;
  if (run_->runState == RunState::kPaused) in.SetKey(Key::Escape, true);
  pauseDone_ = true;
}

float BonusDriver::AheadOf(const PickUpPoint& point) const {
  return Dot(point.WaitingPlace() - car_->transform().position(), car_->transform().forward());
}

void BonusDriver::ChooseTarget(Scene& scene) {
  target_ = nullptr;
  float nearest = kLookAhead;
  const Transform& t = car_->transform();
  for (PickUpPoint* point : scene.FindObjectsOfType<PickUpPoint>()) {
    if (point->paid()) continue;
    const Vec3 rel = point->WaitingPlace() - t.position();
    const float ahead = Dot(rel, t.forward());
    if (ahead < -kStopWithin || ahead > nearest || std::fabs(Dot(rel, t.right())) > kAcrossRoad) continue;
    nearest = ahead;
    target_ = point;
  }
  targetFare_ = target_ ? target_->passengerFare : 0;
}

void BonusDriver::Approach(Input& in, float speed) {
  const float ahead = AheadOf(*target_);
  if (ahead < -kStopWithin) {  // rolled past it
    ++pointsMissed_;
    target_ = nullptr;
    return;
  }
  if (std::fabs(ahead) <= kStopWithin && speed <= kCreepSpeed) {
    phase_ = Phase::Stop;
    Wait(in, 0.0f);
    return;
  }
  const float planned = std::sqrt(2.0f * kPlanDeceleration * std::max(ahead, 0.0f));
  if (speed >= planned) in.SetKey(Key::Up, false);
  if (speed > planned + kSpeedSlack || ahead < kStopWithin) {
    in.SetKey(Key::Up, false);
    in.SetKey(Key::Down, speed > kCreepSpeed);
    in.SetKey(Key::Space, speed <= kCreepSpeed);
  } else {
    in.SetKey(Key::Space, false);
  }
}

void BonusDriver::Wait(Input& in, float now) {
  in.SetKey(Key::Up, false);
  in.SetKey(Key::Down, false);
  in.SetKey(Key::Space, true);
  const bool paid = !target_ || target_->paid();
  if (!paid && now - stoppedSince_ < kWaitBudget) return;
  if (paid) fares_.push_back(targetFare_);
  if (paid && picture_ == Picture::Fare)
    pictureDue_ = true;
  else
    ++pointsMissed_;
  in.SetKey(Key::Space, false);
  target_ = nullptr;
  phase_ = Phase::Drive;
}

void BonusDriver::End(Engine& engine) {
  autopilot_.Release(engine.input());
  engine.input().SetKey(Key::Space, false);
  endLevelTime_ = engine.time().timeSinceLevelLoad;
  // The limit is tested in the GUI pass of the frame in which it is reached.
  if (endLevelTime_ + engine.time().deltaTime >= BonusLevelRules::kSeconds)
    endedBy_ = "time limit";
  else if (car_->transform().position().y < CarController::kFallenHeight)
    endedBy_ = "fell off the road";
  else
    endedBy_ = "other";
  if (const auto* controller = car_->GetComponent<RunController>()) plusMoney_ = controller->PlusMoney;
  phase_ = Phase::Done;
  if (picture_ == Picture::GameOver) pictureDue_ = true;
}

void BonusDriver::Report(nlohmann::json& out) const {
  autopilot_.Report(out);
  out["fares"] = fares_;
  out["fares_collected"] = fares_.size();
  out["fare_total"] = std::accumulate(fares_.begin(), fares_.end(), 0);
  out["points_missed"] = pointsMissed_;
  const TrafficHits* hits = car_ ? car_->GetComponent<TrafficHits>() : nullptr;
  out["traffic_hits"] = hits ? hits->count : 0;
  out["paused_real_seconds"] = pausedSeconds_;
  out["end_level_seconds"] = endLevelTime_ >= 0.0f ? nlohmann::json(endLevelTime_) : nlohmann::json();
  out["ended_by"] = endedBy_;
  out["plus_mony"] = plusMoney_;
}

}  // namespace rv::drivers
