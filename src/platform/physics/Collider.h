#pragma once
// Shapes for collisions, triggers and ray casts. The object's layer decides what they meet.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rv {

class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;
  // A trigger reports overlaps and pushes nothing.
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // The body this collider belongs to (on its object or the first ancestor), null when static.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  struct Impl;
  Impl* impl() const { return impl_; }

 protected:
  // Called when the shape's parameters change, so the world can rebuild it.
  void ShapeChanged();

 private:
  bool trigger_ = false;
  Impl* impl_ = nullptr;  // owned by the physics world
  friend class PhysicsWorld;
};

// A box of `size` (m) centred at `center` in the object's local frame.
class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  Vec3 size() const { return size_; }
  void Set(const Vec3& center, const Vec3& size);

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

// A static triangle mesh in the object's local frame (road surfaces). Only for objects without a
// body.
class MeshCollider : public Collider {
 public:
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;  // three per triangle
};

}  // namespace rv
