#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "bullet/PhysicsInternal.h"
#include "platform/core/GameObject.h"

namespace rv {

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * kPi);
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kMinRadius = 0.01f;  // m: keeps torque over radius finite for a badly set wheel
// Share (0..1) of the wheel's sliding that its friction takes out in one step, at most. Below one
// so that four wheels pulling on one body never overshoot and make it shake at rest.
constexpr float kSlideDamping = 0.5f;

float SpinDown(float angularVelocity, float loss) {
  return std::fabs(angularVelocity) > loss ? angularVelocity - loss * sign(angularVelocity) : 0.0f;
}

// Scales the two tyre forces (N) back into the friction ellipse of the load.
void ClampToGrip(float& longitudinal, float& lateral, float maxLongitudinal, float maxLateral) {
  const float l = maxLongitudinal > 0.0f ? longitudinal / maxLongitudinal : 0.0f;
  const float s = maxLateral > 0.0f ? lateral / maxLateral : 0.0f;
  if (maxLongitudinal <= 0.0f) longitudinal = 0.0f;
  if (maxLateral <= 0.0f) lateral = 0.0f;
  const float use = std::sqrt(l * l + s * s);
  if (use <= 1.0f) return;
  longitudinal /= use;
  lateral /= use;
}

}  // namespace

WheelCollider::~WheelCollider() {
  if (registered_) physics().Remove(*this);
}

float WheelCollider::rpm() const { return angularVelocity_ * kRadPerSecToRpm; }

Rigidbody* WheelCollider::body() const {
  if (!body_) body_ = gameObject().GetComponentInParent<Rigidbody>();
  return body_.get();
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Rigidbody* carBody = body();
  const Vec3 up = carBody ? carBody->transform().up() : transform().up();
  position = transform().TransformPoint(center) - up * (suspensionDistance - compression_);
  rotation = transform().rotation() * Euler(spin_ * kRadToDeg, steerAngle, 0.0f);
}

void WheelCollider::OnEnable() {
  physics().Add(*this);
  registered_ = true;
}

void WheelCollider::OnDisable() {
  physics().Remove(*this);
  registered_ = false;
  grounded_ = false;
}

void WheelCollider::Simulate(float dt, Rigidbody& car) {
  PhysicsWorld::Impl& world = physics().impl();
  const Vec3 up = car.transform().up();
  const Vec3 mount = transform().TransformPoint(center);
  const uint32_t mask = groundLayers & world.MaskFor(car.gameObject().layer);
  const float r = std::max(radius, kMinRadius);
  RaycastHit hit;
  grounded_ = world.CastRay(mount, -up, suspensionDistance + r, mask, car.impl(), false, hit);
  if (!grounded_) {
    compression_ = 0.0f;
    const float inertia = std::max(0.5f * wheelMass * r * r, 1e-4f);  // kg·m², a solid disc
    angularVelocity_ =
        SpinDown(angularVelocity_ + motorTorque / inertia * dt, std::fabs(brakeTorque) / inertia * dt);
    spin_ = std::fmod(spin_ + angularVelocity_ * dt, kTwoPi);
    return;
  }
  const float extension = hit.distance - r;  // m of travel left below the mount
  compression_ = suspensionDistance - Clamp(extension, 0.0f, suspensionDistance);

  // The hit is solid: static, or a part of the body it belongs to.
  const Rigidbody::Impl* groundBody = hit.collider->impl()->body;
  Rigidbody* ground = groundBody && groundBody->dynamic() ? &groundBody->owner : nullptr;
  Vec3 v = car.GetPointVelocity(hit.point);
  if (ground) v -= ground->GetPointVelocity(hit.point);

  // Spring on the travel used (more once bottomed out), damper on the closing speed.
  const float load = std::max(0.0f, springRate * (suspensionDistance - extension) - damperRate * Dot(v, up));

  const Vec3 n = hit.normal;
  Vec3 forward = transform().rotation() * (Euler(0.0f, steerAngle, 0.0f) * kForward);
  forward = normalise(forward - n * Dot(forward, n));
  const Vec3 side = Cross(n, forward);
  const float along = Dot(v, forward);
  const float across = Dot(v, side);

  // What stops this wheel's share of the car within a step, N per m/s.
  const float g = Magnitude(physics().gravity());
  const float stopping = g > 0.0f ? load / g / dt * kSlideDamping : 0.0f;
  // Braking only ever takes speed out: it fades to nothing as the wheel comes to rest.
  float longitudinal =
      motorTorque / r - sign(along) * std::min(std::fabs(brakeTorque) / r, std::fabs(along) * stopping);
  float lateral = -across * stopping;
  ClampToGrip(longitudinal, lateral, forwardGrip * load, sidewaysGrip * load);

  const Vec3 force = up * load + forward * longitudinal + side * lateral;
  car.AddForceAtPosition(force, hit.point);
  if (ground) ground->AddForceAtPosition(-force, hit.point);

  angularVelocity_ = along / r;  // rolling
  spin_ = std::fmod(spin_ + angularVelocity_ * dt, kTwoPi);
}

}  // namespace rv
