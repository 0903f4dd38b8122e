#include "vehicle/TiltCalibration.h"

#include <algorithm>
#include <cmath>

namespace rv {

TiltCalibration::TiltCalibration(const Vec3& neutralPose, int deadZoneDegrees)
    // The long side's direction with the neutral gravity taken out: upright it is the long side
    // itself, so the sideways gravity is the tilt's x, bit for bit, as it always was.
    : rollRight_(normalise(kRight - Dot(kRight, neutralPose) * neutralPose)),
      deadZone_(std::sin(static_cast<float>(deadZoneDegrees) * kDegToRad)) {}

float TiltCalibration::Tilt(const Vec3& gravity) const {
  const float tilt = Dot(gravity, rollRight_);
  const float past = std::max(0.0f, std::fabs(tilt) - deadZone_) / (1.0f - deadZone_);
  return std::copysign(past, tilt);
}

}  // namespace rv
