#pragma once
// The Bullet objects behind the physics components. Only the physics sources of this folder include
// this header; game code sees PhysicsWorld.h, Rigidbody.h, Collider.h and WheelCollider.h alone.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

inline constexpr float kSurfaceFriction = 0.6f;  // Coulomb friction of every surface, 0..1

inline int ValidLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A world pose as game code sees it on a transform.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation{kIdentity};
  bool operator==(const Pose&) const = default;
  btTransform ToBt() const { return btTransform(rv::ToBt(rotation), rv::ToBt(position)); }
};
inline Pose WorldPose(const Transform& t) { return {t.position(), t.rotation()}; }

// The user pointer of every Bullet collision object: a body, or a standalone collider (static
// geometry or a trigger) with the body it rides on, if any.
struct ObjectInfo {
  Rigidbody::Impl* body = nullptr;
  Collider::Impl* collider = nullptr;
};

struct Collider::Impl {
  enum class Role { Out, Part, Standalone };
  explicit Impl(Collider& c) : owner(c) {}
  int layer() const;
  // The shape, scale applied, and where it sits on the collider's object; no shape when the
  // parameters give none.
  void BuildShape();

  Collider& owner;
  uint64_t order = 0;   // when it entered the world: the world handles its colliders in this order,
                        // so that a run does not depend on where they lie in memory
  uint64_t serial = 0;  // renewed when the collider leaves the world or moves to another place in it:
                        // contacts gathered before then are dropped
  std::unique_ptr<btCollisionShape> shape;
  std::vector<btScalar> meshVertices;  // kept alive for the mesh shape, scale applied
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  btTransform shapeOffset = btTransform::getIdentity();

  // A part of the compound of `body`; or standalone with a collision object of its own, static or
  // a trigger (riding on `body` when set); or out of the world (a solid collider of a body that is
  // not in the world, or one without a shape).
  Role role = Role::Out;
  Rigidbody::Impl* body = nullptr;
  std::unique_ptr<btCollisionObject> object;
  ObjectInfo info;
  Pose lastPose;        // object pose last given to Bullet
  bool pending = true;  // shape and place in the world are to be worked out at the next flush
};

struct Rigidbody::Impl {
  explicit Impl(Rigidbody& b) : owner(b) {}
  bool dynamic() const { return !owner.isKinematic(); }
  // The object's pose when Bullet's body frame is at `bodyFrame`.
  Pose ObjectPoseOf(const btTransform& bodyFrame) const;

  Rigidbody& owner;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;                  // the shape of a body without colliders: it falls but meets nothing
  std::vector<Collider::Impl*> parts;  // by compound child index; null once removed
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // removed parts' shapes, freed at rebuild
  btTransform offset = btTransform::getIdentity();         // Bullet's body frame (centre of mass, principal
                                                           // axes) in the object's frame
  Vec3 naturalCenter{0.0f};                                // local centre of the colliders
  ObjectInfo info;
  Pose lastPose;
  Vec3 preStepVelocity{0.0f};  // m/s, for the relative velocity of contacts
  int depth = 0;               // parents write their pose back before their children
  bool dirty = true;
};

// What the physics world has on one transform: a body, standalone colliders, or both. It hears
// when the transform moves and waits in the world's list until the next sync takes the pose over.
struct PoseEntry : TransformWatcher {
  PoseEntry(PhysicsWorld::Impl& w, Transform& t) : world(w), transform(t) {}
  void Moved(Transform&) override;
  bool empty() const { return !body && colliders.empty(); }

  PhysicsWorld::Impl& world;
  Transform& transform;
  Rigidbody::Impl* body = nullptr;
  std::vector<Collider::Impl*> colliders;
  bool queued = false;
};

// Two colliders in contact, the one that entered the world first as `a`; pairs sort by when their
// colliders entered.
struct ColliderPair {
  ColliderPair(Collider::Impl& x, Collider::Impl& y)
      : a(&x.owner), b(&y.owner), orderA(x.order), orderB(y.order) {
    if (orderB < orderA) {
      std::swap(a, b);
      std::swap(orderA, orderB);
    }
  }
  bool operator<(const ColliderPair& o) const {
    return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB;
  }

  Collider* a;
  Collider* b;
  uint64_t orderA, orderB;
};

// What one step saw of a pair, from the side of `a`.
struct ContactSighting {
  float minDistance = 0.0f;          // m, negative when overlapping
  std::vector<ContactPoint> points;  // normals from b towards a
};

enum class ContactKind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };

struct ContactEvent {
  ContactKind kind;
  Collider* a;
  uint64_t serialA;
  Collider* b;
  uint64_t serialB;
  Vec3 relativeVelocity;             // m/s, a's body minus b's
  std::vector<ContactPoint> points;  // normals from b towards a
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& w);
  ~Impl();

  // Bullet's up-front pools of contact manifolds and pair algorithms, sized for a level's few
  // hundred touching pairs rather than its default 4096 of each (4 MB); past them it allocates.
  static btDefaultCollisionConstructionInfo PoolSizes();

  // Builds what components registered or changed since the last flush.
  void Flush();
  // Takes over poses that game code has set on transforms since Bullet last saw them.
  void SyncPoses();
  // Both of the above: what the world must have taken in before a step or a query.
  void CatchUp() {
    Flush();
    SyncPoses();
  }
  // Starts or stops hearing about the moves of a body's or a standalone collider's transform.
  PoseEntry& Watch(Transform& t);
  void Unwatch(PoseEntry& e);
  void Unwatch(Rigidbody::Impl& b);
  void Unwatch(Collider::Impl& c);
  void Rebuild(Rigidbody::Impl& b);
  void Resolve(Collider::Impl& c);
  void Attach(Collider::Impl& c, Collider::Impl::Role role, Rigidbody::Impl* body);
  void Detach(Collider::Impl& c);
  void Place(Collider::Impl& c, const Pose& pose);
  void Teleport(Rigidbody::Impl& b, const Pose& pose);
  void WriteBack();
  // Leaving the world; with `notify`, overlapping triggers hear an exit at once.
  void Unregister(Collider& c, bool notify);
  void Unregister(Rigidbody& b, bool notify);
  uint32_t MaskFor(int layer) const { return world.layerMasks_[ValidLayer(layer)]; }

  // Nearest hit; `ignore` skips one body's colliders, `hitTriggers` false skips triggers.
  bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
               const Rigidbody::Impl* ignore, bool hitTriggers, RaycastHit& hit) const;
  bool PairWanted(const ObjectInfo& a, const ObjectInfo& b) const;
  Collider::Impl* ColliderAt(const ObjectInfo& info, int childIndex) const;
  bool Registered(const Collider* c, uint64_t serial) const;

  // Contacts (PhysicsContacts.cpp).
  // Bullet's narrow phase for one pair; a trigger box against a static mesh is sighted here instead.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  // Notes how near a trigger box comes to a static mesh; false for any other pair.
  bool SightZone(const btBroadphasePair& pair);
  void GatherContacts();
  // Drops every contact of `c` and renews its serial; returns the other sides of its trigger
  // overlaps.
  std::vector<Collider*> Forget(Collider::Impl& c);
  void SendTriggerExits(const std::vector<Collider*>& to, Collider& leaving);
  void Send(const ContactEvent& e);

  PhysicsWorld& world;
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  struct Dispatcher : btCollisionDispatcher {
    Dispatcher(Impl& i, btCollisionConfiguration* c) : btCollisionDispatcher(c), impl(i) {
      setNearCallback(&Impl::NearCallback);
    }
    Impl& impl;
  } dispatcher{*this, &configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld bullet{&dispatcher, &broadphase, &solver, &configuration};
  struct Filter : btOverlapFilterCallback {
    explicit Filter(const Impl& i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    const Impl& impl;
  } filter{*this};

  std::unordered_map<const Collider*, std::unique_ptr<Collider::Impl>> colliders;
  std::map<uint64_t, Collider::Impl*> collidersInOrder;  // the same, by `order`
  std::vector<Rigidbody::Impl*> bodies;                  // parents before children
  std::unordered_map<const Rigidbody*, std::unique_ptr<Rigidbody::Impl>> bodyImpls;
  std::vector<Collider::Impl*> standalone;  // colliders with a collision object of their own
  std::vector<WheelCollider*> wheels;
  std::unordered_map<const Transform*, std::unique_ptr<PoseEntry>> watched;
  std::vector<PoseEntry*> moved;  // in the order they moved, each once
  uint64_t nextSerial = 1;
  uint64_t nextOrder = 1;
  bool flushNeeded = false;

  std::map<ColliderPair, bool> touching;                      // in contact; true: seen this step
  std::map<ColliderPair, ContactSighting> sightings;          // this step's
  std::vector<std::pair<ColliderPair, float>> zoneSightings;  // this step's trigger boxes by meshes, m apart
  std::vector<ContactEvent> events;  // gathered by the step, sent by DispatchContacts
};

}  // namespace rv
