#pragma once
// The bonus drive (--drive bonus): on the bonus level, the lane-keeping autopilot drives, and this
// driver takes over the pedals near every pick-up point ahead: it slows down, comes to a stop in
// the point's zone with the handbrake on, waits until the fare is paid, and drives on. Once in the
// run it pauses for a while with the back key, to show that paused time does not count toward the
// time limit. It ends when the run is over and reports the fares, the traffic hits, the run's
// money and how and when the run ended. With --screenshot its picture is of the moment it was made
// for: the game-over screen, the first group seen from the road as the car slows for it, or the
// caption of the first fare.
#include <string>
#include <vector>

#include "drivers/Autopilot.h"
#include "drivers/Driver.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {
class GameObject;
class PickUpPoint;
class Rigidbody;
class Scene;
struct RunState;
}  // namespace rv

namespace rv::drivers {

class BonusDriver : public Driver {
 public:
  static constexpr float kPauseAt = 30.0f;         // s of level time at which the drive pauses
  static constexpr float kPauseFor = 3.0f;         // s of real time spent paused
  static constexpr float kApproachPicture = 9.0f;  // m before the first zone's middle

  enum class Picture { GameOver, Approach, Fare };
  explicit BonusDriver(Picture picture = Picture::GameOver) : picture_(picture) {}

  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return phase_ == Phase::Done; }
  std::string failure() const override { return failure_; }
  bool screenshotDue() const override { return pictureDue_; }

 private:
  enum class Phase { Drive, Stop, Done };

  bool Attach(Scene& scene);
  void Pause(Engine& engine);
  void ChooseTarget(Scene& scene);
  // Signed metres from the car to the middle of a point's zone along the car's facing.
  float AheadOf(const PickUpPoint& point) const;
  void Approach(Input& in, float speed);
  void Wait(Input& in, float now);
  void End(Engine& engine);

  Autopilot autopilot_;
  Picture picture_;
  bool pictureDue_ = false;
  Phase phase_ = Phase::Drive;
  std::string failure_;  // why the drive ended before the run did
  Handle<GameObject> car_;
  Handle<Rigidbody> body_;
  const RunState* run_ = nullptr;
  Handle<PickUpPoint> target_;
  int targetFare_ = 0;
  float stoppedSince_ = 0.0f;       // s of level time the car has stood in the zone
  float pauseStartedReal_ = -1.0f;  // s of real time; below 0 before the pause
  bool pauseDone_ = false;

  // What the drive saw.
  std::vector<int> fares_;
  int pointsMissed_ = 0;        // stopped at, but no fare came
  float pausedSeconds_ = 0.0f;  // s of real time spent paused
  float endLevelTime_ = -1.0f;  // s of level time when the run ended
  const char* endedBy_ = "";
  float plusMoney_ = 0.0f;
  bool probed_ = false;
};

}  // namespace rv::drivers
