#pragma once
// The hard stop (--drive hardbrake): the car is set rolling at 100 km/h, the brake is held until it
// stands, then it stands a few seconds before the run may end. With "ESP" 0 the wheels lock, so the
// stop lays skid marks and, once the skid has lasted, tyre smoke: the drive behind the skid-mark and
// smoke pictures. It starts at speed rather than accelerating there so that the slide comes at the
// same moment on a fast or a slow machine.
#include "drivers/Driver.h"
#include "drivers/StepRunner.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {
class GameObject;
class Rigidbody;
}  // namespace rv

namespace rv::drivers {

class HardBrakeDriver : public Driver {
 public:
  HardBrakeDriver();
  void Frame(Engine& engine) override { steps_.Frame(engine); }
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }

 private:
  // Steps.
  bool StartRolling(Engine& engine);
  bool BrakeToAStand(Engine& engine);
  bool Stand(Engine& engine);

  void SetRolling(GameObject& car);
  // False, having failed the drive, when the car is gone.
  bool CarThere();
  void CountSmoke();

  // The steps end as the car comes and stops, and by level time.
  StepRunner steps_{StepRunner::kOwnBudgets};
  Handle<Rigidbody> body_;
  float brakeStart_ = 0.0f;    // s, scene time
  float stopTime_ = 0.0f;      // s from brake to standstill
  Vec3 brakeFrom_{0.0f};       // where the brake went on
  float stopDistance_ = 0.0f;  // m from there to standstill
  float stoppedAt_ = 0.0f;     // s, scene time
  int marks_ = 0;              // skid-mark sections laid
  int smokeMost_ = 0;          // most tyre-smoke particles alive at once
};

}  // namespace rv::drivers
