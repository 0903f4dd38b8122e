#pragma once
// A dynamic body. Its shape is the colliders on its own object and on descendants that have no
// body of their own. Moving its transform from game code teleports it and keeps its velocity.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rv {

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }  // kg
  void SetMass(float kg);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  float drag = 0.0f;          // 1/s, linear damping
  float angularDrag = 0.05f;  // 1/s, angular damping

  Vec3 velocity() const;  // m/s, world
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // rad/s, world
  void SetAngularVelocity(const Vec3& w);
  // Centre of mass in the body's local frame; by default the centre of its colliders.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  Vec3 worldCenterOfMass() const;
  // Velocity of the body at a world point, rotation included.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Forces act over the next step; impulses and velocity changes at once.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);  // N·m, world

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  struct Impl;
  Impl* impl() const { return impl_; }

 private:
  float mass_ = 1.0f;
  bool kinematic_ = false;
  Vec3 centerOfMass_{0.0f};  // m, local; used once set
  bool centerOfMassSet_ = false;
  Impl* impl_ = nullptr;  // owned by the physics world
  friend class PhysicsWorld;
};

}  // namespace rv
