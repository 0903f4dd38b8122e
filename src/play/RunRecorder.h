#pragma once
// Records a level run into a replay, from its first frame to the scene's end. As the level wakes
// it gives the run its seed (the session's next, today's road's, or the best run's when the ghost
// races) and keeps the store as the run found it. Every frame it keeps the input the game reads
// and the frame's length, every second of level time a hash of the car's state, every few seconds
// the whole state, and ten times a second the car's pose for a ghost. When the level goes the
// replay is saved in the data folder's "replays" and the level's oldest runs rotate out.
//
// A run played back from its replay is recorded the same way, in the playback's own data folder:
// what it records is what the playback checks against the file.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "play/ReplayFile.h"

namespace rv {

class Drivetrain;
class GhostCar;
class Rigidbody;
class RunController;

class RunRecorder : public Component {
 public:
  // What a run's replay keeps of its end, and a playback checks it against.
  static RunResult ResultOf(const RunController& run);

  static constexpr float kKeyframeSeconds = 5.0f;  // s of level time between keyframes
  static constexpr float kPoseSeconds = 0.1f;      // s of level time between the ghost's poses

  std::string level;  // the level's scene name, which names its replays

  const Replay& replay() const { return replay_; }
  // The car's state as a keyframe holds it; none before the car is placed.
  std::optional<CarState> CarNow() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The run's seed; `best` gets the level's best run when the ghost races it.
  uint32_t ChooseSeed(std::optional<Replay>& best);
  void KeepSettings();
  bool FindCar();
  void KeepFrame();
  void KeepChecks();
  void Save();
  void KeepTodaysBest();

  Replay replay_;
  RunController* run_ = nullptr;
  const Rigidbody* body_ = nullptr;
  const Drivetrain* drivetrain_ = nullptr;
  float lastRealtime_ = 0.0f;
  int nextSecond_ = 1;
  float nextKeyframe_ = 0.0f;
  float nextPose_ = 0.0f;
};

}  // namespace rv
