#pragma once
// The stage drive (--drive stages): on the test track, the player car is driven once with each of
// its engine stages: from rest, full throttle with the late automatic gearbox and every driver aid,
// until the speed stops rising (or the track runs out). It reports each stage's 0-100 km/h time
// and top speed, the figures the garage's car sheet shows, and what the drivetrain was given.
//
// The car reads its stage from its purchase record when it is created, so each drive sets the
// record (every stage bought, the one to drive active) for this run only and reloads the track;
// the file keeps the player's own record and settings however the run ends.
#include <optional>
#include <vector>

#include "drivers/Driver.h"
#include "drivers/StepRunner.h"
#include "platform/core/Handle.h"
#include "vehicle/CarUpgrades.h"

namespace rv {
class Drivetrain;
class Rigidbody;
}  // namespace rv

namespace rv::drivers {

class StagesDriver : public Driver {
 public:
  StagesDriver();
  void Frame(Engine& engine) override { steps_.Frame(engine); }
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }

 private:
  struct Result {
    int stage;
    std::optional<float> t0_100;  // s
    float topKmh = 0.0f;
    bool trackEnded = false;  // the top speed was still rising at the end of the track
    float maxTorque = 0.0f;   // N·m, as the drivetrain had it
    float finalDriveRatio = 0.0f;
    EngineStage sheet;  // the row the garage shows
  };

  // Notes the car's stages and adds a drive for each.
  bool Survey(Engine& engine);
  bool FindCar(Engine& engine);
  void LoadStage(Engine& engine);
  bool DriveStage(Engine& engine);
  // True once the stage's drive is over.
  bool Drive(Engine& engine, float now);
  void Fail(Engine& engine, const char* why);

  StepRunner steps_{StepRunner::kOwnBudgets};
  std::vector<EngineStage> stages_;
  PurchaseRecord record_;  // the player's purchases, as the car loaded them
  std::string key_;
  Handle<Rigidbody> body_;
  Handle<Drivetrain> drivetrain_;
  std::vector<Result> results_;
  float start_ = 0.0f;     // s, scene time of the launch
  float lastTime_ = 0.0f;  // s, scene time of the last look
  float lastKmh_ = 0.0f;
  float windowTime_ = 0.0f;  // s, start of the window in which the speed must still rise
  float windowKmh_ = 0.0f;
};

}  // namespace rv::drivers
