#pragma once
// The rigid-body world of a scene, on Bullet: bodies, colliders, ray casts and contact callbacks.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace rv {

class Collider;
class Rigidbody;
class GameObject;
class WheelCollider;

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// What a ray hits unless told otherwise: every layer but the one rays ignore.
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
inline constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

// Whether a ray reports the triggers it crosses, or passes through them to what lies beyond.
enum class TriggerHits { Report, Ignore };

struct RaycastHit {
  Vec3 point{0.0f};       // world
  Vec3 normal{0.0f};      // world, unit
  float distance = 0.0f;  // m from the ray's origin
  Collider* collider = nullptr;
  bool isTrigger() const;
  GameObject* gameObject() const;
  Rigidbody* rigidbody() const;
};

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from the other collider towards this one
};

// What a collision-enter callback is told: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other body, null for static geometry
  GameObject* gameObject = nullptr;  // the other collider's object
  Vec3 relativeVelocity{0.0f};       // m/s, this side's body minus the other's, just before the step
  std::vector<ContactPoint> contacts;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  // Layer pairs that do not collide; every pair collides by default.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const;

  // Ray casts hit triggers unless told to ignore them; RaycastHit::isTrigger tells them apart.
  // `direction` need not be unit. A ray that starts inside a collider does not hit that collider.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
               uint32_t layerMask = kDefaultRaycastLayers, TriggerHits triggers = TriggerHits::Report) const;
  // Every hit along the ray, one per collider (its nearest), in no particular order.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     uint32_t layerMask = kDefaultRaycastLayers) const;

  // Takes over every collider, body and pose changed since the last query or step, as a query does
  // before it looks. The loop calls it at a fixed point of the frame, so that the queries some code
  // may make before it (a scripted driver's rays) change nothing of what the world becomes: the
  // broadphase is updated in the same order with them or without them, and a run plays again the
  // same without its driver.
  void CatchUp();
  // One step of `dt` seconds: poses moved by game code are taken over (bodies keep their velocity),
  // wheel colliders act, Bullet steps, bodies write their poses back, and contacts are gathered.
  void Step(float dt);
  // Sends the contacts gathered by the last step: collision enter once per contact start, trigger
  // enter, stay (every step while overlapping) and exit, to the enabled components of each
  // collider's object and of its body's object. A trigger needs a body (kinematic will do) on one
  // side; a collider that leaves the world while inside a trigger gives that trigger an exit at once.
  void DispatchContacts();

  // Used by the components.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  void Add(WheelCollider& w);
  void Remove(WheelCollider& w);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> layerMasks_;
};

}  // namespace rv
