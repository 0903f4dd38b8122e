#pragma once
// The launch drive (--drive launch): on the test track (or on the level asked for), from rest, in the car
// stored as "select", full throttle with the late automatic gearbox (mode 1) and every driver aid ("ESP" 2)
// until well past 100 km/h, then the brake until the car stops, then the brake held at rest, which backs the
// car up in reverse gear.
//
// The car reads "kpp" and "ESP" from the store when it is created, and a driver cannot reach the
// store before the engine exists. So the first frame sets both for this run only and (re)loads the
// level asked for, or the test track for any other scene; the car built in that frame's load reads
// them. The file
// is never written, so the player's own settings survive a run that ends at any frame.
#include <optional>
#include <vector>

#include "drivers/Driver.h"
#include "drivers/StepRunner.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {
class CarController;
class Drivetrain;
class Input;
class Rigidbody;
class Wheel;
}  // namespace rv

namespace rv::drivers {

class LaunchDriver : public Driver {
 public:
  LaunchDriver();
  void Frame(Engine& engine) override { steps_.Frame(engine); }
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }

 private:
  // What one of the drive's phases does in a frame; true once it is over.
  using Phase = bool (LaunchDriver::*)(Input& in, float now);
  void Setup(Engine& engine);
  bool FindCar(Engine& engine);
  // Runs `phase` while the car is there, and ends the drive if it is not.
  bool OnCar(Engine& engine, Phase phase);
  void Watch();
  bool Accelerate(Input& in, float now);
  bool Brake(Input& in, float now);
  bool Reverse(Input& in, float now);
  void Finish(Input& in);
  float kmh() const;
  int CountNonFinite() const;
  bool reversingLampsOn() const;

  StepRunner steps_{StepRunner::kOwnBudgets};
  Handle<Rigidbody> body_;
  Handle<Drivetrain> drivetrain_;
  Handle<CarController> controller_;
  std::vector<Handle<Wheel>> wheels_;

  // What the drive measures.
  float phaseStart_ = 0.0f;      // s, scene time
  float lastTime_ = 0.0f;        // s, scene time of the last look
  float lastKmh_ = 0.0f;         // km/h at the last look
  std::optional<float> t0_100_;  // s
  float topKmh_ = 0.0f;
  int maxGear_ = 0;
  std::vector<int> gears_;  // every gear engaged while accelerating, in order
  float brakeFromKmh_ = 0.0f;
  Vec3 brakeFrom_{0.0f};
  std::optional<float> stopTime_;      // s
  std::optional<float> stopDistance_;  // m
  bool reversed_ = false;
  float reverseKmh_ = 0.0f;  // km/h, fastest backwards
  long nanCount_ = 0;
};

}  // namespace rv::drivers
