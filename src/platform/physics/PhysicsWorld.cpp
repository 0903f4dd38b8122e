// The Bullet world of a scene: registration, the lazy build of bodies and collision objects,
// teleports, the step and ray casts. Contacts are in PhysicsContacts.cpp.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "bullet/PhysicsInternal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"

namespace rv {

namespace {

constexpr float kMaxRayLength = 100000.0f;  // m: a ray of unbounded length is cut here
constexpr float kEmptyBodyInertia = 1.0f;   // kg·m² per kg, for a body without colliders
constexpr int kPooledPairs = 512;           // manifolds, and pair algorithms, Bullet keeps ready

// Counts the ancestors, 0 for a root. Bodies are kept sorted by this, so that parents are handled
// before their children.
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

const ObjectInfo* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
}

// Which colliders a ray may hit: the layer mask, one body left out, triggers or not.
struct RayFilter {
  const PhysicsWorld::Impl& impl;
  uint32_t layerMask;
  const Rigidbody::Impl* ignore;
  bool hitTriggers;

  bool Accepts(const Collider::Impl& c) const {
    return (layerMask & LayerBit(c.layer())) && (hitTriggers || !c.owner.isTrigger());
  }
  // Runs before Bullet tests the shape itself. A trigger carried by a body has that body in its
  // info too, so ignoring a body also leaves out its triggers.
  bool MayHit(const btBroadphaseProxy* proxy) const {
    const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || (ignore && info->body == ignore)) return false;
    return !info->collider || Accepts(*info->collider);  // a body's parts are judged one by one
  }
  Collider::Impl* Hit(const btCollisionWorld::LocalRayResult& r) const {
    const ObjectInfo* info = InfoOf(r.m_collisionObject);
    if (!info) return nullptr;
    // Bullet reports the child of a compound as the triangle index of the shape info.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider::Impl* c = impl.ColliderAt(*info, child);
    return c && Accepts(*c) ? c : nullptr;
  }
};

// A Bullet ray callback that keeps to the filter and notes which collider each hit belongs to:
// `nearest` for the closest-hit callback (Bullet only reports nearer hits), `all` for every hit.
template <class Base>
struct FilteredRay : Base {
  FilteredRay(const RayFilter& f, const btVector3& from, const btVector3& to) : Base(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider::Impl* c = filter.Hit(r);
    // Returning the fraction unchanged keeps the ray's reach as it was, so a rejected collider
    // does not hide what lies behind it.
    if (!c) return this->m_closestHitFraction;
    // Each accepted hit adds one entry here and one to Bullet's arrays, so the same index means
    // the same hit in all of them.
    if constexpr (std::is_same_v<Base, btCollisionWorld::AllHitsRayResultCallback>)
      all.push_back(c);
    else
      nearest = c;
    return Base::addSingleResult(r, normalInWorldSpace);
  }
  RayFilter filter;
  Collider::Impl* nearest = nullptr;
  std::vector<Collider::Impl*> all;  // beside Bullet's arrays of points and normals
};
using NearestRay = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using EveryRay = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

// A usable ray, or false: a zero or non-finite direction, a bad origin or length.
bool RayEnds(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
  const Vec3 dir = normalise(direction);
  // The distance test is negated so that NaN fails it too; an infinite distance passes and is cut
  // on the next line.
  if (!IsFinite(origin) || !IsFinite(dir) || dir == Vec3(0.0f) || !(maxDistance > 0.0f)) return false;
  length = std::min(maxDistance, kMaxRayLength);
  from = ToBt(origin);
  to = ToBt(origin + dir * length);
  return true;
}

RaycastHit MakeHit(Collider::Impl& c, const btVector3& point, const btVector3& normal, float fraction,
                   float length) {
  RaycastHit hit;
  hit.point = ToVec(point);
  hit.normal = normalise(ToVec(normal));
  // The direction was normalised, so the fraction scales straight to metres: 0.25 of a 40 m ray is
  // 10 m.
  hit.distance = fraction * length;
  hit.collider = &c.owner;
  return hit;
}

}  // namespace

// ---- RaycastHit

bool RaycastHit::isTrigger() const { return collider && collider->isTrigger(); }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// ---- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
  layerMasks_.fill(kAllLayers);
  SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene unregisters everything first; whatever is left must not point into a dead world.
  for (auto& [c, ci] : impl_->colliders) ci->owner.impl_ = nullptr;
  for (auto& [b, bi] : impl_->bodyImpls) bi->owner.impl_ = nullptr;
  for (auto& [t, e] : impl_->watched) e->transform.SetWatcher(nullptr);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  if (!IsFinite(g)) {
    log::Warning("physics: gravity must be finite; keeping the old value");
    return;
  }
  gravity_ = g;
  impl_->bullet.setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::Warning("physics: layers are 0..31; IgnoreLayerCollision(" + std::to_string(a) + ", " +
                 std::to_string(b) + ") ignored");
    return;
  }
  if (ignore) {
    // Both rows change together to keep the table symmetric, so LayersCollide gives the same
    // answer whichever layer comes first.
    layerMasks_[a] &= ~LayerBit(b);
    layerMasks_[b] &= ~LayerBit(a);
  } else {
    layerMasks_[a] |= LayerBit(b);
    layerMasks_[b] |= LayerBit(a);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return (layerMasks_[ValidLayer(a)] & LayerBit(ValidLayer(b))) != 0;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, TriggerHits triggers) const {
  impl_->CatchUp();
  return impl_->CastRay(origin, direction, maxDistance, layerMask, nullptr, triggers == TriggerHits::Report,
                        hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask) const {
  impl_->CatchUp();
  std::vector<RaycastHit> hits;
  btVector3 from, to;
  float length = 0.0f;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return hits;
  EveryRay ray(RayFilter{*impl_, layerMask, nullptr, true}, from, to);
  impl_->bullet.rayTest(from, to, ray);
  // One hit per collider, the nearest: a mesh may be crossed at several triangles.
  for (size_t i = 0; i < ray.all.size(); ++i) {
    const int k = static_cast<int>(i);
    RaycastHit h =
        MakeHit(*ray.all[i], ray.m_hitPointWorld[k], ray.m_hitNormalWorld[k], ray.m_hitFractions[k], length);
    auto same =
        std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
    if (same == hits.end())
      hits.push_back(h);
    else if (h.distance < same->distance)
      *same = h;
  }
  return hits;
}

void PhysicsWorld::CatchUp() { impl_->CatchUp(); }

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f)) return;
  Impl& w = *impl_;
  w.CatchUp();
  for (Rigidbody::Impl* b : w.bodies) {
    if (!b->dynamic()) continue;
    b->preStepVelocity = ToVec(b->body->getLinearVelocity());
    // drag is 1/s; Bullet keeps (1 - damping) of the velocity per second.
    b->body->setDamping(1.0f - std::exp(-std::max(0.0f, b->owner.drag)),
                        1.0f - std::exp(-std::max(0.0f, b->owner.angularDrag)));
  }
  for (WheelCollider* wheel : w.wheels) {
    Rigidbody* body = wheel->body();
    if (body && body->impl() && body->impl()->dynamic()) wheel->Simulate(dt, *body);
  }
  w.bullet.stepSimulation(dt, 0, dt);
  w.WriteBack();
  w.GatherContacts();
}

void PhysicsWorld::DispatchContacts() {
  std::vector<ContactEvent> events;
  // The queue is emptied before anything is sent. A callback that casts a ray can cause a flush,
  // which may queue new exits; those wait for the next dispatch instead of growing the vector
  // under this loop.
  events.swap(impl_->events);
  for (const ContactEvent& e : events) impl_->Send(e);
}

void PhysicsWorld::Add(Collider& c) {
  if (c.impl_) return;
  auto ci = std::make_unique<Collider::Impl>(c);
  // The order fixes the sequence in which a flush visits colliders, independent of their
  // addresses. The serial ties queued events to this registration; Forget replaces it, which makes
  // older events stale.
  ci->order = impl_->nextOrder++;
  ci->serial = impl_->nextSerial++;
  // Bullet objects keep a pointer to this info, so the Impl must stay at one address; the map owns
  // it through a unique_ptr.
  ci->info.collider = ci.get();
  c.impl_ = ci.get();
  impl_->collidersInOrder.emplace(ci->order, ci.get());
  impl_->colliders.emplace(&c, std::move(ci));
  impl_->flushNeeded = true;
}

void PhysicsWorld::Remove(Collider& c) {
  impl_->Unregister(c, true);
  c.impl_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& b) {
  if (b.impl_) return;
  auto bi = std::make_unique<Rigidbody::Impl>(b);
  // There is no motion state, because poses travel through Teleport and WriteBack. The body is not
  // in Bullet's world yet; Rebuild adds it with its real shape and inertia.
  bi->body =
      std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b.mass(), nullptr, &bi->empty));
  bi->info.body = bi.get();
  bi->body->setUserPointer(&bi->info);
  bi->depth = Depth(b.transform());
  auto& bodies = impl_->bodies;
  // Inserts after bodies of equal depth, so these stay in registration order: a new depth 1 among
  // 0, 1, 1, 2 goes just before the 2.
  bodies.insert(std::upper_bound(bodies.begin(), bodies.end(), bi->depth,
                                 [](int depth, const Rigidbody::Impl* o) { return depth < o->depth; }),
                bi.get());
  b.impl_ = bi.get();
  impl_->bodyImpls.emplace(&b, std::move(bi));
  // Colliders below it may now belong to it.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
    if (c->impl()) c->impl()->pending = true;
  impl_->flushNeeded = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
  impl_->Unregister(b, true);
  b.impl_ = nullptr;
}

void PhysicsWorld::Add(WheelCollider& w) {
  if (std::find(impl_->wheels.begin(), impl_->wheels.end(), &w) == impl_->wheels.end())
    impl_->wheels.push_back(&w);
}

void PhysicsWorld::Remove(WheelCollider& w) {
  auto& wheels = impl_->wheels;
  wheels.erase(std::remove(wheels.begin(), wheels.end(), &w), wheels.end());
}

// ---- PhysicsWorld::Impl

btDefaultCollisionConstructionInfo PhysicsWorld::Impl::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : world(w) {
  // With this callback set, Bullet asks PairWanted about each candidate pair instead of comparing
  // its own filter groups and masks.
  bullet.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world touches every object it still holds when it goes.
  auto& objects = bullet.getCollisionObjectArray();
  // Removal moves the last object into the freed slot, so going backwards leaves the indices still
  // to be visited intact.
  for (int i = objects.size() - 1; i >= 0; --i) {
    btCollisionObject* o = objects[i];
    if (btRigidBody* rb = btRigidBody::upcast(o))
      bullet.removeRigidBody(rb);
    else
      bullet.removeCollisionObject(o);
  }
}

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const ObjectInfo* ia = InfoOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectInfo* ib = InfoOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  return ia && ib && impl.PairWanted(*ia, *ib);
}

bool PhysicsWorld::Impl::PairWanted(const ObjectInfo& a, const ObjectInfo& b) const {
  if (a.body && a.body == b.body) return false;  // a body's own triggers, or two of them
  auto layerOf = [](const ObjectInfo& i) {
    return i.collider ? i.collider->layer() : ValidLayer(i.body->owner.gameObject().layer);
  };
  if (!world.LayersCollide(layerOf(a), layerOf(b))) return false;
  const bool triggerA = a.collider && a.collider->owner.isTrigger();
  const bool triggerB = b.collider && b.collider->owner.isTrigger();
  // A trigger needs a body on one side; a solid contact needs a body that moves under forces.
  if (triggerA || triggerB) return a.body || b.body;
  // An info without a collider is the body's own, with its solid parts in one compound. A body's
  // trigger has both fields set and must not count as the dynamic body here.
  auto dynamicBody = [](const ObjectInfo& i) { return !i.collider && i.body->dynamic(); };
  return dynamicBody(a) || dynamicBody(b);
}

// A standalone object has one collider and ignores the index, which for a mesh counts triangles.
// For a body the index picks the part. The result is null when the index is out of range or the
// part was detached since the last rebuild.
Collider::Impl* PhysicsWorld::Impl::ColliderAt(const ObjectInfo& info, int childIndex) const {
  if (info.collider) return info.collider;
  if (!info.body || childIndex < 0 || childIndex >= static_cast<int>(info.body->parts.size())) return nullptr;
  return info.body->parts[childIndex];
}

// The pointer is only compared, never followed, so it may belong to a destroyed collider. The
// serial tells apart a new collider at the same address, or the same one after it has changed its
// place.
bool PhysicsWorld::Impl::Registered(const Collider* c, uint64_t serial) const {
  auto it = colliders.find(c);
  return it != colliders.end() && it->second->serial == serial;
}

// Casts against the world as it stands; callers that need current shapes and poses flush and sync
// first. `hit` is written only when the result is true.
bool PhysicsWorld::Impl::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 uint32_t layerMask, const Rigidbody::Impl* ignore, bool hitTriggers,
                                 RaycastHit& hit) const {
  btVector3 from, to;
  float length = 0.0f;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
  NearestRay ray(RayFilter{*this, layerMask, ignore, hitTriggers}, from, to);
  bullet.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.nearest) return false;
  hit = MakeHit(*ray.nearest, ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction, length);
  return true;
}

// Colliders go before bodies, because resolving one can mark its body dirty and Rebuild then
// gathers the parts. The flag is cleared last, since Detach may set it again during the pass.
void PhysicsWorld::Impl::Flush() {
  if (!flushNeeded) return;
  for (auto& [order, ci] : collidersInOrder)
    if (ci->pending) Resolve(*ci);
  for (Rigidbody::Impl* b : bodies)
    if (b->dirty) Rebuild(*b);
  flushNeeded = false;
}

void PhysicsWorld::Impl::Resolve(Collider::Impl& c) {
  using Role = Collider::Impl::Role;
  c.pending = false;
  Rigidbody* rb = c.owner.attachedRigidbody();
  Rigidbody::Impl* body = rb ? rb->impl() : nullptr;
  const bool trigger = c.owner.isTrigger();
  // Triggers stand alone even under a body, as they need an object of their own without contact
  // response. A solid collider joins its registered body. If that body is not registered, the
  // collider is left out until Add marks it pending again, and with no body at all it is static.
  Role role = trigger ? Role::Standalone : body ? Role::Part : rb ? Role::Out : Role::Standalone;
  if (role == Role::Out) body = nullptr;
  if (role != c.role || body != c.body) {
    // A new place in the world: overlaps as the old one end now, and start again if they go on.
    for (Collider* other : Forget(c)) {
      // Forget has already given c a new serial, so this exit is still valid when sent, while
      // older queued events about c are dropped.
      events.push_back(
          {ContactKind::TriggerExit, other, other->impl()->serial, &c.owner, c.serial, Vec3(0.0f), {}});
    }
  }
  // Must come before BuildShape, which frees the old shape: Detach takes the object out of Bullet,
  // or hands the shape to the body whose compound still uses it.
  Detach(c);
  c.BuildShape();
  // Bullet's triangle meshes are meant for objects that do not move, so a body goes without this
  // part.
  if (role == Role::Part && c.shape && c.shape->isConcave()) {
    log::Warning("physics: a MeshCollider on a rigid body (\"" + c.owner.gameObject().name +
                 "\") is left out");
    role = Role::Out;
  }
  // A collider without a usable shape stays registered and is tried again the next time it is
  // marked pending.
  if (!c.shape) role = Role::Out;
  Attach(c, role, body);
}

void PhysicsWorld::Impl::Attach(Collider::Impl& c, Collider::Impl::Role role, Rigidbody::Impl* body) {
  using Role = Collider::Impl::Role;
  c.role = role;
  c.body = role == Role::Out ? nullptr : body;
  if (role == Role::Part) {
    // A part gets no Bullet object; marking the body is enough, because the flush rebuilds dirty
    // bodies after all colliders are resolved.
    body->dirty = true;
    return;
  }
  if (role != Role::Standalone) return;
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserPointer(&c.info);
  c.info.body = body;
  if (c.owner.isTrigger()) {
    // Bullet still reports the overlaps of such an object but pushes nothing apart.
    c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Kept awake so that Bullet goes on testing its pairs, even against an object that is
    // inactive.
    c.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    c.object->setFriction(kSurfaceFriction);
  }
  bullet.addCollisionObject(c.object.get());
  Watch(c.owner.transform()).colliders.push_back(&c);
  Place(c, WorldPose(c.owner.transform()));
  standalone.push_back(&c);
}

// Undoes Attach and leaves the collider registered but out of the world. A part's slot is set to
// null, not erased, so that the indices of the other parts still match the children of the
// compound until the rebuild.
void PhysicsWorld::Impl::Detach(Collider::Impl& c) {
  using Role = Collider::Impl::Role;
  if (c.role == Role::Standalone && c.object) {
    Unwatch(c);
    bullet.removeCollisionObject(c.object.get());
    standalone.erase(std::remove(standalone.begin(), standalone.end(), &c), standalone.end());
    c.object.reset();
  } else if (c.role == Role::Part && c.body) {
    // The compound still holds the shape until its body is rebuilt at the next flush.
    std::replace(c.body->parts.begin(), c.body->parts.end(), &c, static_cast<Collider::Impl*>(nullptr));
    if (c.shape) c.body->retired.push_back(std::move(c.shape));
    c.body->dirty = true;
    flushNeeded = true;
  }
  c.role = Role::Out;
  c.body = nullptr;
  c.info.body = nullptr;
}

// Builds the body's compound from its current parts. Bullet wants a body's origin at its centre of
// mass and its axes along the principal axes of inertia, so the children are first placed in the
// object's frame, measured there, and then moved into the mass frame. `offset` keeps the step from
// the object's frame to that one.
void PhysicsWorld::Impl::Rebuild(Rigidbody::Impl& b) {
  b.dirty = false;
  btRigidBody& rb = *b.body;
  // Bullet sorts a body by its mass and flags when it is added, so it is taken out before these
  // change and added again after.
  if (rb.isInWorld()) bullet.removeRigidBody(&rb);
  b.parts.clear();
  for (Collider* c : b.owner.gameObject().GetComponentsInChildren<Collider>()) {
    Collider::Impl* ci = c->impl();
    if (ci && ci->role == Collider::Impl::Role::Part && ci->body == &b) b.parts.push_back(ci);
  }
  const Pose pose = WorldPose(b.owner.transform());
  const btTransform toObject = pose.ToBt().inverse();
  std::vector<btTransform> locals;
  std::vector<btScalar> masses;
  btScalar volume = 0;
  for (Collider::Impl* part : b.parts) {
    // Takes the part from its own frame through the world into the body object's frame. Poses
    // carry no scale here; BuildShape has already worked it into the shape.
    locals.push_back(toObject * WorldPose(part->owner.transform()).ToBt() * part->shapeOffset);
    btVector3 lo, hi;
    // The volume of the bounding box stands in for the part's own: in a body of 8 kg, parts of 1
    // and 3 m³ get 2 and 6 kg.
    part->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    masses.push_back(extent.x() * extent.y() * extent.z());
    volume += masses.back();
  }
  // The mass shares out by volume; flat boxes share it equally.
  for (btScalar& m : masses) m = volume > 0 ? b.owner.mass() * m / volume : b.owner.mass() / masses.size();

  btTransform principal = btTransform::getIdentity();
  // Used as it is only when there are no parts, where 2 kg gives 2 kg·m² about each axis;
  // otherwise the compound's result replaces it.
  btVector3 inertia = btVector3(1, 1, 1) * kEmptyBodyInertia * b.owner.mass();
  b.compound.reset();
  if (!b.parts.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i) b.compound->addChildShape(locals[i], b.parts[i]->shape.get());
    b.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  }
  b.naturalCenter = ToVec(principal.getOrigin());
  // A centre set by the owner replaces only the position; the axes still come from the parts.
  const Vec3 com = b.owner.centerOfMassSet_ ? b.owner.centerOfMass_ : b.naturalCenter;
  b.offset = btTransform(principal.getBasis(), ToBt(com));
  if (b.compound) {
    // The children move opposite to the offset, which leaves them where they were in the world.
    // The bounds are recalculated once after the loop, not for each child.
    const btTransform toBody = b.offset.inverse();
    for (size_t i = 0; i < b.parts.size(); ++i)
      b.compound->updateChildTransform(static_cast<int>(i), toBody * locals[i], false);
    b.compound->recalculateLocalAabb();
    rb.setCollisionShape(b.compound.get());
  } else {
    rb.setCollisionShape(&b.empty);
  }
  // The old compound is gone and the body has its new shape, so the shapes of detached parts can
  // be freed now and no sooner.
  b.retired.clear();

  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.dynamic()) {
    rb.setMassProps(b.owner.mass(), inertia);
  } else {
    // Zero mass with the kinematic flag makes a body that forces do not move; it follows its
    // transform through SyncPoses.
    rb.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();
  rb.setFriction(kSurfaceFriction);
  bullet.addRigidBody(&rb);
  rb.setActivationState(DISABLE_DEACTIVATION);
  Watch(b.owner.transform()).body = &b;
  Teleport(b, pose);
}

// Puts the body where its object is, going from the object's frame to the mass frame. Velocities
// are left alone, so a moving body keeps its speed.
void PhysicsWorld::Impl::Teleport(Rigidbody::Impl& b, const Pose& pose) {
  const btTransform t = pose.ToBt() * b.offset;
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  // Needs the body in Bullet's world already. It refreshes the bounds at once, so that a ray cast
  // before the next step finds the body in its new place.
  bullet.updateSingleAabb(b.body.get());
  b.lastPose = pose;
}

void PhysicsWorld::Impl::Place(Collider::Impl& c, const Pose& pose) {
  c.object->setWorldTransform(pose.ToBt() * c.shapeOffset);
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  bullet.updateSingleAabb(c.object.get());
  c.lastPose = pose;
}

void PhysicsWorld::Impl::SyncPoses() {
  for (PoseEntry* e : moved) {
    e->queued = false;
    const Pose pose = WorldPose(e->transform);
    // WriteBack moves transforms too, which can queue them here. Comparing with lastPose drops
    // those, so only a pose that differs from what Bullet was given teleports the body.
    if (e->body && e->body->body->isInWorld() && !(pose == e->body->lastPose)) Teleport(*e->body, pose);
    for (Collider::Impl* c : e->colliders)
      if (!(pose == c->lastPose)) Place(*c, pose);
  }
  moved.clear();
}

void PoseEntry::Moved(Transform&) {
  // However often a transform moves between two syncs, it is queued once and only its final pose
  // is read.
  if (queued) return;
  queued = true;
  world.moved.push_back(this);
}

// One entry per transform, shared by a body and the standalone colliders on the same object. The
// transform and the `moved` list hold plain pointers to it, so it is allocated on its own and does
// not move when the map grows.
PoseEntry& PhysicsWorld::Impl::Watch(Transform& t) {
  auto [it, fresh] = watched.try_emplace(&t);
  if (fresh) {
    it->second = std::make_unique<PoseEntry>(*this, t);
    t.SetWatcher(it->second.get());
  }
  return *it->second;
}

void PhysicsWorld::Impl::Unwatch(PoseEntry& e) {
  if (!e.empty()) return;
  // The entry is destroyed by the erase below, so the queue and the transform must let go of it
  // first; `e` is not usable afterwards.
  if (e.queued) moved.erase(std::find(moved.begin(), moved.end(), &e));
  e.transform.SetWatcher(nullptr);
  watched.erase(&e.transform);
}

void PhysicsWorld::Impl::Unwatch(Rigidbody::Impl& b) {
  auto it = watched.find(&b.owner.transform());
  // A body that was never rebuilt has no entry, or shares the object with colliders whose entry
  // does not name it; neither is touched.
  if (it == watched.end() || it->second->body != &b) return;
  it->second->body = nullptr;
  Unwatch(*it->second);
}

void PhysicsWorld::Impl::Unwatch(Collider::Impl& c) {
  auto it = watched.find(&c.owner.transform());
  if (it == watched.end()) return;
  auto& colliders = it->second->colliders;
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
  Unwatch(*it->second);
}

void PhysicsWorld::Impl::WriteBack() {
  // Bodies come sorted by depth. Moving a parent carries its children along, so a child body is
  // written after it and ends at its own simulated pose.
  for (Rigidbody::Impl* b : bodies) {
    if (!b->dynamic() || !b->body->isInWorld()) continue;
    btRigidBody& rb = *b->body;
    const Pose pose = b->ObjectPoseOf(rb.getWorldTransform());
    // One non-finite value would spread to whatever the body touches, so the body returns to the
    // last pose it shared with its transform and loses its velocity.
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation) || !IsFinite(ToVec(rb.getLinearVelocity())) ||
        !IsFinite(ToVec(rb.getAngularVelocity()))) {
      log::Error("physics: the body of \"" + b->owner.gameObject().name +
                 "\" left the finite numbers; it is put back and stopped");
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      Teleport(*b, b->lastPose);
      continue;
    }
    Transform& t = b->owner.transform();
    t.SetPositionAndRotation(pose.position, pose.rotation);
    b->lastPose = WorldPose(t);  // as the transform holds it, so the next sync sees no move
  }
}

void PhysicsWorld::Impl::Unregister(Collider& c, bool notify) {
  auto it = colliders.find(&c);
  if (it == colliders.end()) return;
  // Takes the Impl out of the map before the entry is erased, because Forget and Detach still need
  // it.
  std::unique_ptr<Collider::Impl> ci = std::move(it->second);
  colliders.erase(it);
  collidersInOrder.erase(ci->order);
  const std::vector<Collider*> others = Forget(*ci);
  Detach(*ci);
  ci.reset();
  if (notify) SendTriggerExits(others, c);
}

void PhysicsWorld::Impl::Unregister(Rigidbody& b, bool notify) {
  auto it = bodyImpls.find(&b);
  if (it == bodyImpls.end()) return;
  Rigidbody::Impl& bi = *it->second;
  // Exits are collected first and sent at the end, since a callback may add or remove colliders
  // and so change the map being walked.
  std::vector<std::pair<Collider*, std::vector<Collider*>>> exits;
  for (auto& [order, ci] : collidersInOrder) {
    if (ci->body != &bi) continue;
    exits.emplace_back(&ci->owner, Forget(*ci));
    Detach(*ci);
    ci->pending = true;  // it stays registered and finds its new place at the next flush
    flushNeeded = true;
  }
  if (bi.body->isInWorld()) bullet.removeRigidBody(bi.body.get());
  Unwatch(bi);
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &bi), bodies.end());
  // Destroys the Impl and its Bullet body. By now the parts are detached, which wrote to it, and
  // the world, the watcher and the list have dropped their pointers.
  bodyImpls.erase(it);
  if (!notify) return;
  for (auto& [leaving, others] : exits)
    if (colliders.count(leaving)) SendTriggerExits(others, *leaving);
}

// ---- Rigidbody::Impl, Collider::Impl

Pose Rigidbody::Impl::ObjectPoseOf(const btTransform& bodyFrame) const {
  // Reverses Teleport: with a centre of mass 1 m above the object's origin and no rotation, a body
  // at height 5 puts the object at 4. The rotation is normalised so that rounding does not build
  // up in the transform.
  const btTransform t = bodyFrame * offset.inverse();
  return {ToVec(t.getOrigin()), glm::normalize(ToQuat(t.getRotation()))};
}

int Collider::Impl::layer() const { return ValidLayer(owner.gameObject().layer); }

}  // namespace rv
