#pragma once
// The tyre's force curves (an empirical Magic Formula fit), as a value: its coefficients and the
// peaks found from them once, with pure functions of load and slip. Loads in N, slip as a ratio,
// slip angles in rad; forces in N.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace rv {

class TyreModel {
 public:
  static constexpr size_t kLateralCoefficients = 14;       // a0..a13 are read
  static constexpr size_t kLongitudinalCoefficients = 11;  // b0..b10 are read
  // Lateral coefficients, by number (15; a5, a8, a11 and a14 are not read).
  inline static const std::vector<float> kDefaultLateral = {1.0f,      -60.0f,   1688.0f, 4140.0f, 6.026f,
                                                            0.0f,      -0.3589f, 1.0f,    0.0f,    -0.006111f,
                                                            -0.03244f, 0.0f,     0.0f,    0.0f,    0.0f};
  // Longitudinal coefficients, by number (11).
  inline static const std::vector<float> kDefaultLongitudinal = {1.0f, -60.0f, 1588.0f, 0.0f, 229.0f, 0.0f,
                                                                 0.0f, 0.0f,   -10.0f,  0.0f, 0.0f};

  // Whether the curves can be read from these coefficients at all.
  static bool Readable(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() >= kLateralCoefficients && b.size() >= kLongitudinalCoefficients;
  }

  // Finds where each curve peaks for a 4000 N load. The coefficients must be Readable.
  explicit TyreModel(std::vector<float> a = kDefaultLateral, std::vector<float> b = kDefaultLongitudinal);

  const std::vector<float>& a() const { return a_; }
  const std::vector<float>& b() const { return b_; }
  // Where the curves stop rising; 0 for a curve that is not positive at its first slip step.
  float maxSlip() const { return maxSlip_; }    // slip ratio
  float maxAngle() const { return maxAngle_; }  // rad

  float LongitudinalForce(float Fz, float slip) const;
  float LateralForce(float Fz, float slipAngle) const;
  // The curves at a slip normalised by their peaks.
  float LongitudinalForceUnit(float Fz, float slip) const;
  // Deliberately the longitudinal curve, scaled by the lateral peak.
  float LateralForceUnit(float Fz, float slipAngle) const;
  // Tyre force in the steered wheel frame (x right, y up, z forward), from the wheel's velocity
  // and the ground's normal in its unsteered frame; before grip and sub-steps.
  Vec3 CombinedForce(float Fz, float slip, float slipAngle, const Vec3& localVelo,
                     const Vec3& groundNormal) const;

 private:
  float PeakOf(float (TyreModel::*curve)(float, float) const) const;

  std::vector<float> a_;
  std::vector<float> b_;
  float maxSlip_ = 0.0f;
  float maxAngle_ = 0.0f;
};

}  // namespace rv
