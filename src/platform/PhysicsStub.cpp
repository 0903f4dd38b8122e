// Stand-in bodies until the Bullet world lands: everything links, nothing moves.
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"

namespace rv {
// Impl must be complete before the constructor and destructor below, which create and delete it.
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { layerMasks_.fill(kAllLayers); }
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::SetGravity(const Vec3& g) { gravity_ = g; }
// The request is dropped: LayersCollide answers true for every pair whatever was asked here.
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::LayersCollide(int, int) const { return true; }
// Reports a miss and leaves the hit argument untouched, so a caller must check the result before
// reading the hit.
bool PhysicsWorld::Raycast(const Vec3&, const Vec3&, RaycastHit&, float, uint32_t) const { return false; }
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3&, const Vec3&, float, uint32_t) const { return {}; }
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchContacts() {}
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(Rigidbody&) {}
void PhysicsWorld::Remove(Rigidbody&) {}
void PhysicsWorld::Add(WheelCollider&) {}
void PhysicsWorld::Remove(WheelCollider&) {}
// A hit with a null collider is valid input for these three accessors: it is no trigger and has
// neither object nor body.
bool RaycastHit::isTrigger() const { return collider && collider->isTrigger(); }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Rigidbody::~Rigidbody() = default;
// Mass and the kinematic flag are remembered, unlike velocities, forces and the centre of mass,
// whose setters discard their values while the getters keep returning zero.
void Rigidbody::SetMass(float kg) { mass_ = kg; }
void Rigidbody::SetKinematic(bool k) { kinematic_ = k; }
Vec3 Rigidbody::velocity() const { return Vec3(0.0f); }
void Rigidbody::SetVelocity(const Vec3&) {}
Vec3 Rigidbody::angularVelocity() const { return Vec3(0.0f); }
void Rigidbody::SetAngularVelocity(const Vec3&) {}
Vec3 Rigidbody::centerOfMass() const { return Vec3(0.0f); }
void Rigidbody::SetCenterOfMass(const Vec3&) {}
// Agrees with the zero local centre of mass above: without an offset, the world centre is the
// transform's position.
Vec3 Rigidbody::worldCenterOfMass() const { return transform().position(); }
Vec3 Rigidbody::GetPointVelocity(const Vec3&) const { return Vec3(0.0f); }
void Rigidbody::AddForce(const Vec3&, ForceMode) {}
void Rigidbody::AddForceAtPosition(const Vec3&, const Vec3&, ForceMode) {}
void Rigidbody::AddTorque(const Vec3&, ForceMode) {}
void Rigidbody::Awake() {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}

Collider::~Collider() = default;
void Collider::SetTrigger(bool t) { trigger_ = t; }
// Searched for on each call and not cached, so the answer follows the current hierarchy.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::ShapeChanged() {}
// Both fields are set before ShapeChanged, so that it never sees a new centre with the old size.
void BoxCollider::Set(const Vec3& c, const Vec3& s) { center_ = c; size_ = s; ShapeChanged(); }
// The lists are taken by value and moved into place, so a caller that passes temporaries pays for
// no copy. Both are replaced before ShapeChanged, because the indices refer to the vertices.
void MeshCollider::SetMesh(std::vector<Vec3> v, std::vector<uint32_t> i) {
  vertices_ = std::move(v);
  indices_ = std::move(i);
  ShapeChanged();
}

WheelCollider::~WheelCollider() = default;
float WheelCollider::rpm() const { return 0.0f; }
// Gives the transform's own pose, with no suspension travel, steering or spin added.
void WheelCollider::GetWorldPose(Vec3& p, Quat& r) const { p = transform().position(); r = transform().rotation(); }
void WheelCollider::OnEnable() {}
void WheelCollider::OnDisable() {}
void WheelCollider::Simulate(float, Rigidbody&) {}
}  // namespace rv
