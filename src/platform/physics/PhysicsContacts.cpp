// Contacts: what Bullet's manifolds say after a step becomes collision-enter and trigger
// enter/stay/exit events, sent after the step to the components of both sides.
#include "bullet/PhysicsInternal.h"
#include "bullet/ZoneOverlap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace rv {

namespace {

// A pair starts touching when its closest points come this near (m); it stays in touch while
// Bullet keeps any point for it, which it drops beyond its breaking threshold. The gap between
// the two keeps a resting contact from flickering.
constexpr float kTouchSlop = 0.005f;

const ObjectInfo* InfoOf(const btCollisionObject* o) {
  return static_cast<const ObjectInfo*>(o->getUserPointer());
}

Vec3 VelocityOf(const Collider::Impl& c) { return c.body ? c.body->preStepVelocity : Vec3(0.0f); }

// The scene is being torn down: nobody is left to hear about it.
bool SceneEnding(const Collider& c) { return c.scene().unloading(); }

void Call(Component& c, ContactKind kind, Collider& other, const Collision& collision) {
  switch (kind) {
    case ContactKind::CollisionEnter:
      c.OnCollisionEnter(collision);
      break;
    case ContactKind::TriggerEnter:
      c.OnTriggerEnter(other);
      break;
    case ContactKind::TriggerStay:
      c.OnTriggerStay(other);
      break;
    case ContactKind::TriggerExit:
      c.OnTriggerExit(other);
      break;
  }
}

// Sends one side of a contact to the components of `self`'s object and of its body's object;
// stops as soon as `valid` says a callback has taken one of the colliders out of the world.
template <class Valid>
void SendSide(Collider& self, Collider& other, ContactKind kind, const Collision& collision, Valid&& valid) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (const Rigidbody::Impl* body = self.impl()->body; body && &body->owner.gameObject() != objects[0])
    objects[1] = &body->owner.gameObject();
  for (GameObject* o : objects) {
    if (!o) continue;
    const std::vector<std::shared_ptr<Component>> components = o->components();  // callbacks may add more
    for (const auto& c : components) {
      if (!valid()) return;
      if (c->isActiveAndEnabled()) Call(*c, kind, other, collision);
    }
  }
}

Collision CollisionWith(Collider& other, const Vec3& relativeVelocity, std::vector<ContactPoint> points) {
  Collision c;
  c.collider = &other;
  const Rigidbody::Impl* body = other.impl() ? other.impl()->body : nullptr;
  c.rigidbody = body ? &body->owner : nullptr;
  c.gameObject = &other.gameObject();
  c.relativeVelocity = relativeVelocity;
  c.contacts = std::move(points);
  return c;
}

bool IsZone(const ObjectInfo& info, const btCollisionObject& o) {
  return info.collider && info.collider->owner.isTrigger() &&
         o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

bool IsStaticMesh(const ObjectInfo& info, const btCollisionObject& o) {
  return info.collider && !info.collider->owner.isTrigger() && o.getCollisionShape()->isConcave();
}

}  // namespace

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
  if (!static_cast<Dispatcher&>(dispatcher).impl.SightZone(pair))
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsWorld::Impl::SightZone(const btBroadphasePair& pair) {
  const auto* zone = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* mesh = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ObjectInfo* zoneInfo = InfoOf(zone);
  const ObjectInfo* meshInfo = InfoOf(mesh);
  if (!zoneInfo || !meshInfo) return false;
  if (!IsZone(*zoneInfo, *zone)) {
    std::swap(zone, mesh);
    std::swap(zoneInfo, meshInfo);
  }
  if (!IsZone(*zoneInfo, *zone) || !IsStaticMesh(*meshInfo, *mesh)) return false;
  Collider::Impl& a = *zoneInfo->collider;
  Collider::Impl& b = *meshInfo->collider;
  if (!world.LayersCollide(a.layer(), b.layer())) return true;
  // Bullet keeps a pair's contact points as long as they stay within this, and so do we.
  const btCollisionShape& boxShape = *zone->getCollisionShape();
  const btCollisionShape& meshShape = *mesh->getCollisionShape();
  const float keep = std::min(boxShape.getContactBreakingThreshold(gContactBreakingThreshold),
                              meshShape.getContactBreakingThreshold(gContactBreakingThreshold));
  const float gap = ZoneGap(static_cast<const btBoxShape&>(boxShape), zone->getWorldTransform(),
                            static_cast<const btConcaveShape&>(meshShape), mesh->getWorldTransform(), keep);
  if (gap < keep) zoneSightings.emplace_back(ColliderPair(a, b), gap);
  return true;
}

void PhysicsWorld::Impl::GatherContacts() {
  sightings.clear();
  for (const auto& [key, gap] : zoneSightings) {
    auto [it, fresh] = sightings.try_emplace(key);
    it->second.minDistance = fresh ? gap : std::min(it->second.minDistance, gap);
  }
  zoneSightings.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const ObjectInfo* info0 = InfoOf(manifold->getBody0());
    const ObjectInfo* info1 = InfoOf(manifold->getBody1());
    if (!info0 || !info1) continue;
    for (int k = 0; k < manifold->getNumContacts(); ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      Collider::Impl* c0 = ColliderAt(*info0, pt.m_index0);
      Collider::Impl* c1 = ColliderAt(*info1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !world.LayersCollide(c0->layer(), c1->layer())) continue;
      ContactPoint point{ToVec((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f),
                         ToVec(pt.m_normalWorldOnB)};
      const ColliderPair key(*c0, *c1);
      if (key.a != &c0->owner) point.normal = -point.normal;
      auto [it, fresh] = sightings.try_emplace(key);
      ContactSighting& s = it->second;
      s.minDistance = fresh ? pt.getDistance() : std::min(s.minDistance, pt.getDistance());
      s.points.push_back(point);
    }
  }

  for (auto& [key, s] : sightings) {
    auto t = touching.find(key);
    const bool was = t != touching.end();
    if (!was && s.minDistance > kTouchSlop) continue;
    if (was)
      t->second = true;
    else
      touching.emplace(key, true);
    const bool trigger = key.a->isTrigger() || key.b->isTrigger();
    if (trigger || !was) {
      const ContactKind kind = !trigger ? ContactKind::CollisionEnter
                               : was    ? ContactKind::TriggerStay
                                        : ContactKind::TriggerEnter;
      events.push_back({kind, key.a, key.a->impl()->serial, key.b, key.b->impl()->serial,
                        VelocityOf(*key.a->impl()) - VelocityOf(*key.b->impl()), std::move(s.points)});
    }
  }
  for (auto it = touching.begin(); it != touching.end();) {
    if (it->second) {
      it->second = false;
      ++it;
      continue;
    }
    const ColliderPair key = it->first;
    if (key.a->isTrigger() || key.b->isTrigger())
      events.push_back({ContactKind::TriggerExit,
                        key.a,
                        key.a->impl()->serial,
                        key.b,
                        key.b->impl()->serial,
                        Vec3(0.0f),
                        {}});
    it = touching.erase(it);
  }
}

std::vector<Collider*> PhysicsWorld::Impl::Forget(Collider::Impl& c) {
  std::vector<Collider*> others;
  for (auto it = touching.begin(); it != touching.end();) {
    const ColliderPair& key = it->first;
    if (key.a != &c.owner && key.b != &c.owner) {
      ++it;
      continue;
    }
    if (key.a->isTrigger() || key.b->isTrigger()) others.push_back(key.a == &c.owner ? key.b : key.a);
    it = touching.erase(it);
  }
  c.serial = nextSerial++;
  return others;
}

void PhysicsWorld::Impl::SendTriggerExits(const std::vector<Collider*>& to, Collider& leaving) {
  if (to.empty() || SceneEnding(leaving)) return;
  for (Collider* receiver : to) {
    auto it = colliders.find(receiver);
    if (it == colliders.end()) continue;
    const uint64_t serial = it->second->serial;
    SendSide(*receiver, leaving, ContactKind::TriggerExit, Collision{},
             [&] { return Registered(receiver, serial); });
  }
}

void PhysicsWorld::Impl::Send(const ContactEvent& e) {
  auto valid = [&] { return Registered(e.a, e.serialA) && Registered(e.b, e.serialB); };
  if (!valid()) return;
  const bool collision = e.kind == ContactKind::CollisionEnter;
  SendSide(*e.a, *e.b, e.kind, collision ? CollisionWith(*e.b, e.relativeVelocity, e.points) : Collision{},
           valid);
  if (!valid()) return;
  std::vector<ContactPoint> mirrored = e.points;
  for (ContactPoint& p : mirrored) p.normal = -p.normal;
  SendSide(*e.b, *e.a, e.kind,
           collision ? CollisionWith(*e.a, -e.relativeVelocity, std::move(mirrored)) : Collision{}, valid);
}

}  // namespace rv
