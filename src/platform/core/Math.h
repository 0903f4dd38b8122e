#pragma once
// Vectors, rotations and the small helpers every component uses.
// The world frame is left-handed: x right, y up, z forward. A positive rotation about y turns +z
// towards +x. The rotation formulas are the ordinary ones, so glm's quaternions serve unchanged;
// only the renderer has to know that OpenGL looks down -z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kMsToKmh = 3.6f;  // m/s -> km/h
// The smallest positive single-precision value, as the simulation compares against it.
inline constexpr float kFloatEpsilon = 1.401298e-45f;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

// Rotation from angles in degrees: about z first, then x, then y, about fixed axes.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
// The angles that Euler() would take to build q, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Rotation of `degrees` about `axis` (any length above zero).
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// v / |v| when |v| > 0.00001, otherwise the zero vector.
Vec3 normalise(const Vec3& v);
// -1 when x < 0, otherwise 1.
inline float sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }
inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
inline float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// `v` truncated toward zero and held within the range of an int; 0 for a value that is not finite.
int TruncatedInt(float v);
inline float Magnitude(const Vec3& v) { return glm::length(v); }
inline float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
// True when every component is a finite number.
bool IsFinite(const Vec3& v);
bool IsFinite(const Quat& q);
// Angle in degrees between two directions, 0..180.
float AngleBetween(const Vec3& a, const Vec3& b);
// Signed difference b - a of two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

// Arc functions in radians that give the same bits on every processor and C library, which the C
// library's float versions do not (x86-64 and ARM differ in the last place), so that a seeded run
// reports the same everywhere. They work in double precision from + - * / and the square root
// alone, which IEEE 754 rounds exactly, and stay within one unit in the last place of the result.
float Atan(float x);
float Atan2(float y, float x);  // the quadrant's angle, as std::atan2
float Asin(float x);            // NaN outside [-1, 1]
float Acos(float x);            // NaN outside [-1, 1]

}  // namespace rv
