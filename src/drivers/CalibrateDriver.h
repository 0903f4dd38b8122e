#pragma once
// The calibration drive (--drive calibrate): drives a little, then holds the phone reclined as a
// player on a sofa would, pauses, opens the settings, chooses tilt steering and presses
// "calibrate"; it leaves for the garage and checks that the pose it held is the one the page took
// and the one the store keeps. It reports both poses.
#include "drivers/RunDriver.h"
#include "platform/core/Math.h"

namespace rv::drivers {

class CalibrateDriver : public RunDriver {
 public:
  static constexpr float kDriveSeconds = 2.0f;  // s of level time before the pause
  static constexpr float kReclined = 30.0f;     // degrees the phone is held back from upright
  // How near the taken pose must be to the held one: the store keeps floats as they are.
  static constexpr float kPoseTolerance = 1.0e-5f;

  CalibrateDriver();
  // Holds the phone in its pose every frame, over what the window's sensor or pretend phone says.
  void Frame(Engine& engine) override;

 private:
  // Fails the drive unless `pose` is the held one.
  bool Check(const Vec3& pose, const char* where);
  Vec3 held_;
};

}  // namespace rv::drivers
