#include "vehicle/TyreModel.h"

#include <cmath>

namespace rv {

namespace {

constexpr float kNewtonsToKilonewtons = 0.001f;
constexpr float kSlipToPercent = 100.0f;
constexpr float kLateralRadToDeg = 57.295776f;  // the lateral curve works in degrees
constexpr float kLockedSlip = -0.8f;            // below this the tyre slides against its own motion
constexpr float kPeakSearchLoad = 4000.0f;      // N
constexpr float kPeakSearchStep = 0.001f;       // slip ratio, or rad

}  // namespace

TyreModel::TyreModel(std::vector<float> a, std::vector<float> b) : a_(std::move(a)), b_(std::move(b)) {
  // Lists that are too short leave both peaks at 0, since the curves index their coefficients
  // unchecked.
  if (!Readable(a_, b_)) return;
  maxSlip_ = PeakOf(&TyreModel::LongitudinalForce);
  maxAngle_ = PeakOf(&TyreModel::LateralForce);
}

float TyreModel::LongitudinalForce(float Fz, float slip) const {
  const std::vector<float>& b = b_;
  const float F = Fz * kNewtonsToKilonewtons;
  const float C = b[0];
  const float D = b[1] * F + b[2];  // peak factor without its load factor
  const float BCD = (b[3] * F + b[4]) * std::exp(-(F * b[5]));
  const float B = BCD / (C * D);
  const float S = b[10] + (slip * kSlipToPercent + F * b[9]);
  const float E = b[8] + (F * (F * b[6]) + F * b[7]);
  const float BS = B * S;
  return (F * D) * std::sin(C * Atan(BS + E * (Atan(BS) - BS)));
}

float TyreModel::LateralForce(float Fz, float slipAngle) const {
  const std::vector<float>& a = a_;
  const float F = Fz * kNewtonsToKilonewtons;
  const float C = a[0];
  const float D = a[1] * F + a[2];
  const float BCD = a[3] * std::sin(2.0f * Atan(F / a[4]));
  const float B = BCD / (F * (D * C));
  const float S = a[10] + (slipAngle * kLateralRadToDeg + F * a[9]);
  const float E = F * a[6] + a[7];
  const float Sv = F * a[12] + a[13];
  const float BS = B * S;
  return Sv + (F * D) * std::sin(C * Atan(BS + E * (Atan(BS) - BS)));
}

float TyreModel::LongitudinalForceUnit(float Fz, float slip) const {
  return LongitudinalForce(Fz, slip * maxSlip_);
}

float TyreModel::LateralForceUnit(float Fz, float slipAngle) const {
  return LongitudinalForce(Fz, slipAngle * maxAngle_);
}

Vec3 TyreModel::CombinedForce(float Fz, float slip, float slipAngle, const Vec3& localVelo,
                              const Vec3& groundNormal) const {
  const float us = slip / maxSlip_;
  const float ua = slipAngle / maxAngle_;
  // The ratios us / p and ua / p later split the force: us 0.3 and ua 0.4 give p 0.5 and shares of
  // 0.6 and 0.8.
  const float p = std::sqrt(us * us + ua * ua);
  if (!(p > kFloatEpsilon)) return Vec3(0.0f);
  const float lateral = LateralForceUnit(Fz, p);
  const float longitudinal = LongitudinalForceUnit(Fz, p);
  // Here the two parts add up as magnitudes, and the sum points straight against the wheel's
  // velocity.
  if (slip < kLockedSlip)
    return -normalise(localVelo) * (std::fabs(ua / p * lateral) + std::fabs(us / p * longitudinal));
  // This is the right axis crossed with the normal, so the push follows the slope; flat ground
  // gives (0, 0, 1).
  const Vec3 groundForward(0.0f, -groundNormal.z, groundNormal.y);
  return kRight * ua / p * lateral + groundForward * us / p * longitudinal;
}

float TyreModel::PeakOf(float (TyreModel::*curve)(float, float) const) const {
  float s = kPeakSearchStep;
  float f = (this->*curve)(kPeakSearchLoad, s);
  if (!(f > 0.0f)) return 0.0f;
  bool rising;
  do {
    s = s + kPeakSearchStep;
    const float next = (this->*curve)(kPeakSearchLoad, s);
    rising = f < next;
    f = next;
  } while (rising);
  // Steps back to the last slip that still raised the force; a plateau ends the search just as a
  // fall does.
  return s - kPeakSearchStep;
}

}  // namespace rv
