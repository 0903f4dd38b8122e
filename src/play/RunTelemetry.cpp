#include "play/RunTelemetry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "play/ReplayShelf.h"
#include "play/RunController.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Tags.h"
#include "vehicle/Wheel.h"
#include "world/TrafficSpawner.h"

namespace rv {

namespace {

// The car's box on the ground, from its body collider.
NearMissDetector::Body BodyOf(const GameObject& car) {
  NearMissDetector::Body body;
  const Transform& t = car.transform();
  body.position = t.position();
  body.forward = t.forward();
  body.right = t.right();
  if (const auto* box = car.GetComponent<BoxCollider>()) {
    body.halfWidth = 0.5f * box->size().x;
    body.halfLength = 0.5f * box->size().z;
  }
  return body;
}

}  // namespace

void RunTelemetry::Start() {
  run_ = gameObject().GetComponent<RunController>();
  car_ = gameObject().GetComponent<CarController>();
  drivetrain_ = gameObject().GetComponent<Drivetrain>();
  body_ = gameObject().GetComponent<Rigidbody>();
  if (GameObject* road = scene().FindWithTag(kRoadGeneratorTag))
    spawner_ = road->GetComponent<TrafficSpawner>();
}

void RunTelemetry::FixedUpdate() {
  if (!run_ || !body_ || run_->runState != RunState::kRunning) return;
  series_.Acted(AntiLockActing(), false, false, NearMisses());
  series_.Drive(Magnitude(body_->velocity()) * time().fixedDeltaTime, Reading());
}

void RunTelemetry::Update() {
  if (!run_) return;
  // The car controller decides its aids once a frame; a frame between two physics steps counts too.
  if (car_ && run_->runState == RunState::kRunning)
    series_.Acted(false, car_->TractionControlActing(), car_->StabilityBrakingActing(), 0);
  if (run_->runState == RunState::kGameOver && !over_) EndRun();
}

void RunTelemetry::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->tag == kTrafficTag)
    nearMisses_.Touched(collision.gameObject);
}

TelemetrySample RunTelemetry::Reading() const {
  TelemetrySample s;
  s.speed = Magnitude(body_->velocity()) * kMsToKmh;
  if (car_) s.brake = car_->brake;
  if (drivetrain_) {
    s.throttle = drivetrain_->throttle;
    s.gear = drivetrain_->gear - Drivetrain::kNeutralGear;
    s.rpm = drivetrain_->rpm;
  }
  return s;
}

bool RunTelemetry::AntiLockActing() const {
  if (!car_) return false;
  for (const Wheel* w : car_->wheels)
    if (w->AntiLockActing()) return true;
  return false;
}

int RunTelemetry::NearMisses() {
  if (!spawner_) return 0;
  return nearMisses_.Step(BodyOf(gameObject()), Magnitude(body_->velocity()), TrafficNow());
}

std::vector<NearMissDetector::Traffic> RunTelemetry::TrafficNow() const {
  std::vector<NearMissDetector::Traffic> traffic;
  for (const auto* stream : {&spawner_->oncomingTraffic, &spawner_->sameWayTraffic})
    for (const SpawnedTraffic& t : *stream)
      if (const GameObject* car = t.Instantiated.get()) traffic.push_back({car, BodyOf(*car)});
  return traffic;
}

void RunTelemetry::EndRun() {
  over_ = true;
  if (body_) series_.Finish(Reading());
  const std::string folder = replay_shelf::FolderOf(store());
  if (folder.empty()) return;  // a store in memory keeps nothing of this run either
  const BestRunFile file(folder, scene().buildIndex());
  best_ = file.Load();
  file.KeepIfBetter({run_->moneyEarned(), series_.samples()}, best_);
}

}  // namespace rv
