#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "bullet/PhysicsInternal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rv {

namespace {

// The Bullet body with everything registered so far built in, or null when not in the world. For
// what changes the body; reading its state needs no build: a body keeps its velocity through one.
btRigidBody* Ready(const Rigidbody& r) {
  if (!r.impl()) return nullptr;
  r.physics().impl().Flush();
  return r.impl()->body.get();
}

const btRigidBody* Built(const Rigidbody& r) { return r.impl() ? r.impl()->body.get() : nullptr; }

// Game code handing the physics a NaN or an infinity is a fault to hear about, not to simulate.
bool Finite(const Rigidbody& r, const Vec3& v, const char* what) {
  if (IsFinite(v)) return true;
  log::Warning(std::string("physics: ") + what + " on \"" + r.gameObject().name +
               "\" is not finite; ignored");
  return false;
}

void MarkDirty(const Rigidbody& r) {
  if (!r.impl()) return;
  r.impl()->dirty = true;
  r.physics().impl().flushNeeded = true;
}

// Impulses and velocity changes act at once; forces and accelerations over the next step.
bool AtOnce(ForceMode m) { return m == ForceMode::Impulse || m == ForceMode::VelocityChange; }
// Accelerations and velocity changes are per kilogram (per kg·m² for torques).
bool PerMass(ForceMode m) { return m == ForceMode::Acceleration || m == ForceMode::VelocityChange; }

// The world inertia tensor applied to `v`.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& v) {
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  return basis * (body.getLocalInertia() * (basis.transpose() * v));
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (impl_) physics().impl().Unregister(*this, false);
}

void Rigidbody::SetMass(float kg) {
  if (!(kg > 0.0f) || !std::isfinite(kg)) {
    log::Warning("physics: mass of \"" + gameObject().name + "\" must be positive; keeping " +
                 std::to_string(mass_));
    return;
  }
  mass_ = kg;
  MarkDirty(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  MarkDirty(*this);
}

Vec3 Rigidbody::velocity() const {
  const btRigidBody* b = Built(*this);
  return b ? ToVec(b->getLinearVelocity()) : Vec3(0.0f);
}

Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* b = Built(*this);
  return b ? ToVec(b->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (btRigidBody* b = Ready(*this); b && Finite(*this, v, "velocity")) {
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
  }
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (btRigidBody* b = Ready(*this); b && Finite(*this, w, "angular velocity")) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

Vec3 Rigidbody::centerOfMass() const {
  if (centerOfMassSet_) return centerOfMass_;
  return Ready(*this) ? impl_->naturalCenter : Vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  if (!Finite(*this, local, "centre of mass")) return;
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  MarkDirty(*this);
}

// From the transform, not from Bullet: game code may have moved the body since the last step.
Vec3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass();
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  const btRigidBody* b = Built(*this);
  if (!b) return Vec3(0.0f);
  const Vec3 centre = centerOfMassSet_ ? centerOfMass_ : impl_->naturalCenter;  // as last built
  const Vec3 worldCentre = transform().position() + transform().rotation() * centre;
  return ToVec(b->getLinearVelocity()) + Cross(ToVec(b->getAngularVelocity()), worldPoint - worldCentre);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  btRigidBody* b = Ready(*this);
  if (!b || !Finite(*this, force, "force")) return;
  const btVector3 f = ToBt(PerMass(mode) ? force * mass_ : force);
  if (AtOnce(mode))
    b->applyCentralImpulse(f);
  else
    b->applyCentralForce(f);
  b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  btRigidBody* b = Ready(*this);
  if (!b || !Finite(*this, force, "force") || !Finite(*this, worldPoint, "force position")) return;
  const btVector3 f = ToBt(PerMass(mode) ? force * mass_ : force);
  const btVector3 arm = ToBt(worldPoint - worldCenterOfMass());
  if (AtOnce(mode))
    b->applyImpulse(f, arm);
  else
    b->applyForce(f, arm);
  b->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* b = Ready(*this);
  if (!b || !Finite(*this, torque, "torque")) return;
  const btVector3 t = PerMass(mode) ? WorldInertiaTimes(*b, ToBt(torque)) : ToBt(torque);
  if (AtOnce(mode))
    b->applyTorqueImpulse(t);
  else
    b->applyTorque(t);
  b->activate(true);
}

void Rigidbody::Awake() {}
void Rigidbody::OnEnable() { physics().Add(*this); }
void Rigidbody::OnDisable() { physics().Remove(*this); }

}  // namespace rv
