#pragma once
// Tilt steering measured from the pose the player holds the phone in: the roll away from the
// captured neutral pose (sitting, standing or lying down), less a dead zone either way. The phone
// rolls about the axis square to both its neutral gravity and its long side, so a pose reclined or
// lying flat steers as an upright one does.
#include "platform/core/Math.h"

namespace rv {

class TiltCalibration {
 public:
  // `neutralPose`: a pose LevelSettings::IsNeutralPose accepts.
  TiltCalibration(const Vec3& neutralPose, int deadZoneDegrees);

  // The roll of a phone feeling `gravity` (in g) away from the neutral pose, as the sideways gravity
  // it feels: the sine of the roll for a still phone, positive rolled right. Within the dead zone
  // it is 0; past it the rest of the roll up to a quarter turn is stretched over 0..1.
  float Tilt(const Vec3& gravity) const;

 private:
  Vec3 rollRight_;  // where gravity goes as the phone rolls right from the neutral pose
  float deadZone_;  // sine of the dead zone's angle
};

}  // namespace rv
