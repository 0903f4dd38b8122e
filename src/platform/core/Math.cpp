#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rv {

namespace {

constexpr double kHalfPiD = 1.5707963267948966;
constexpr double kPiD = 3.141592653589793;
constexpr double kSixthPiD = 0.5235987755982988;
constexpr double kSqrt3D = 1.7320508075688772;
constexpr double kTan15Degrees = 0.2679491924311227;

// atan by its series on |t| <= tan 15 degrees, where ten terms leave an error below 1e-13.
double AtanSeries(double t) {
  const double t2 = t * t;
  double sum = 0.0;
  for (int n = 19; n >= 3; n -= 2) sum = (n % 4 == 1 ? 1.0 : -1.0) / n + t2 * sum;
  return t + t * (t2 * sum);
}

double AtanInDouble(double x) {
  double a = std::fabs(x);
  const bool inverted = a > 1.0;  // atan a = pi/2 - atan(1/a)
  if (inverted) a = 1.0 / a;
  // atan a = pi/6 + atan((a sqrt3 - 1) / (a + sqrt3)) brings [tan 15, 1] down to the series' reach.
  double r = a > kTan15Degrees ? kSixthPiD + AtanSeries((a * kSqrt3D - 1.0) / (a + kSqrt3D)) : AtanSeries(a);
  if (inverted) r = kHalfPiD - r;
  return std::copysign(r, x);
}

double Atan2InDouble(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0.0 ? kPiD / 4.0 : 3.0 * kPiD / 4.0, y);
  if (x == 0.0) {
    if (y == 0.0) return std::copysign(std::signbit(x) ? kPiD : 0.0, y);
    return std::copysign(kHalfPiD, y);
  }
  const double r = AtanInDouble(y / x);
  if (x > 0.0) return r;
  return std::signbit(y) ? r - kPiD : r + kPiD;
}

}  // namespace

float Atan(float x) { return static_cast<float>(AtanInDouble(x)); }

float Atan2(float y, float x) { return static_cast<float>(Atan2InDouble(y, x)); }

float Asin(float x) {
  const double d = x;
  return static_cast<float>(Atan2InDouble(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float Acos(float x) {
  const double d = x;
  return static_cast<float>(Atan2InDouble(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

int TruncatedInt(float v) {
  if (!std::isfinite(v)) return 0;
  // The largest float below 2^31 keeps the conversion defined.
  constexpr float kIntLimit = 2147483520.0f;
  return static_cast<int>(std::clamp(v, -kIntLimit, kIntLimit));
}

Quat Euler(float x, float y, float z) {
  const Quat qx = glm::angleAxis(x * kDegToRad, kRight);
  const Quat qy = glm::angleAxis(y * kDegToRad, kUp);
  const Quat qz = glm::angleAxis(z * kDegToRad, kForward);
  return qy * qx * qz;
}

static float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vec3 EulerAngles(const Quat& q) {
  // For R = Ry * Rx * Rz: forward = (cx sy, -sx, cx cy), right.y = sz cx, up.y = cz cx.
  const Vec3 f = q * kForward;
  const Vec3 r = q * kRight;
  const Vec3 u = q * kUp;
  const float sx = Clamp(-f.y, -1.0f, 1.0f);
  const float x = Asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = Atan2(f.x, f.z);
    z = Atan2(r.y, u.y);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    z = 0.0f;
    y = Atan2(-r.z, r.x);
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = normalise(forward);
  if (f == Vec3(0.0f)) return kIdentity;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: where x, y and z go
  return glm::normalize(glm::quat_cast(m));
}

Vec3 normalise(const Vec3& v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : Vec3(0.0f);
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float AngleBetween(const Vec3& a, const Vec3& b) {
  const float d = glm::length(a) * glm::length(b);
  if (d < 1e-15f) return 0.0f;
  return Acos(Clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * kRadToDeg;
}

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace rv
