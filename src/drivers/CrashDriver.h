#pragma once
// The crash drive (--drive crash): drives a level for a minute as the autopilot does, then with no
// regard for traffic until the run ends, then presses the game-over screen's back button and reports what the
// run earned and what the store holds in the garage. A run that has not ended within its time
// fails the drive. With --screenshot its picture is of the game-over screen, or (crash-impact) of
// the moment of the crash.
#include "drivers/RunDriver.h"

namespace rv::drivers {

class CrashDriver : public RunDriver {
 public:
  static constexpr float kCalmSeconds = 60.0f;      // s of level time driven minding the traffic
  static constexpr float kGiveUpSeconds = 180.0f;   // s of level time after that without a crash
  static constexpr float kCrashCruiseKmh = 130.0f;  // faster than the traffic: it catches up
  static constexpr int kImpactPictureFrames = 4;    // frames after the crash: the flash and jolt
  // `pictureAfterFrames`: when after the crash its --screenshot is taken.
  explicit CrashDriver(int pictureAfterFrames = kGameOverPictureFrames);

 protected:
  // Only the drive into the traffic, up to the game-over screen, for a drive that goes on from there.
  struct UntilGameOver {};
  explicit CrashDriver(UntilGameOver);
};

}  // namespace rv::drivers
