#pragma once
// The run's telemetry, on the player car: every physics step it adds the distance driven and what
// the car reads (speed, throttle, brake, gear, revs) to the run's series, with where the anti-lock,
// traction control and stability braking acted and the near misses with the traffic, as the
// dashboard's lamps read the car. When the run is over it reads the level's best run, for the
// game-over chart to compare with, and keeps this run in its place if it earned more.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "play/BestRunFile.h"
#include "play/NearMissDetector.h"
#include "play/TelemetrySeries.h"

namespace rv {

class CarController;
class Drivetrain;
class GameObject;
class Rigidbody;
class RunController;
class TrafficSpawner;

class RunTelemetry : public Component {
 public:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  const TelemetrySeries& series() const { return series_; }
  // Once the run is over: the level's best run before this one; none when there was none.
  const std::optional<BestRun>& best() const { return best_; }

 private:
  TelemetrySample Reading() const;
  bool AntiLockActing() const;
  int NearMisses();
  std::vector<NearMissDetector::Traffic> TrafficNow() const;
  // The best run is read, and this one kept if it is better, in the data folder beside the store.
  void EndRun();

  const RunController* run_ = nullptr;
  CarController* car_ = nullptr;
  Drivetrain* drivetrain_ = nullptr;
  Rigidbody* body_ = nullptr;
  TrafficSpawner* spawner_ = nullptr;
  NearMissDetector nearMisses_;
  TelemetrySeries series_;
  std::optional<BestRun> best_;
  bool over_ = false;
};

}  // namespace rv
