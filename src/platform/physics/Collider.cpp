/*
 * Turns collider components into Bullet shapes and tells the physics world when one has to be
 * rebuilt. Enabling a collider registers it; the setters store their values and mark it pending,
 * and the world's next flush calls BuildShape, which reads scale and geometry afresh. Without an
 * Impl there is nothing to mark, so the setters only store.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "bullet/PhysicsInternal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rv {

namespace {

constexpr float kMinHalfExtent = 0.001f;  // m: a flat box still has some thickness
constexpr float kBoxMargin = 0.04f;       // m, Bullet's collision margin, kept inside the box

std::unique_ptr<btCollisionShape> BoxShape(const BoxCollider& box, const Vec3& scale, btTransform& offset) {
  // The absolute value lets a mirrored object work: size 2 at scale -3 gives a half extent of 3.
  Vec3 half = glm::abs(box.size() * scale) * 0.5f;
  if (!IsFinite(half) || !IsFinite(box.center())) {
    log::Warning("physics: BoxCollider on \"" + box.gameObject().name + "\" has a non-finite size or centre");
    return nullptr;
  }
  half = glm::max(half, Vec3(kMinHalfExtent));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // At most half the thinnest half extent, so the margin never fills the box: 0.02 m gives 0.01,
  // while 1 m keeps 0.04.
  shape->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  offset = btTransform(btQuaternion::getIdentity(), ToBt(box.center() * scale));
  return shape;
}

}  // namespace

void Collider::Impl::BuildShape() {
  // The shape points to meshArray, which points into the two vectors, so they are released in that
  // order.
  shape.reset();
  meshArray.reset();
  meshVertices.clear();
  meshIndices.clear();
  shapeOffset = btTransform::getIdentity();
  const Vec3 scale = owner.transform().lossyScale();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&owner)) {
    shape = BoxShape(*box, scale, shapeOffset);
    return;
  }
  const auto* mesh = dynamic_cast<const MeshCollider*>(&owner);
  if (!mesh) return;
  const auto& vertices = mesh->vertices();
  const auto& indices = mesh->indices();
  // Indices after the last full triangle are dropped: 7 indices make 2 triangles.
  const size_t triangles = indices.size() / 3;
  if (triangles == 0) return;
  if (std::any_of(indices.begin(), indices.begin() + triangles * 3,
                  [&](uint32_t i) { return i >= vertices.size(); }) ||
      !std::all_of(vertices.begin(), vertices.end(), [](const Vec3& v) { return IsFinite(v); })) {
    log::Warning("physics: the mesh of \"" + owner.gameObject().name +
                 "\" has an index past its vertices or a non-finite vertex; it does not collide");
    return;
  }
  for (const Vec3& v : vertices)
    for (int k = 0; k < 3; ++k) meshVertices.push_back(v[k] * scale[k]);
  meshIndices.assign(indices.begin(), indices.begin() + triangles * 3);
  // Bullet reads these buffers in place instead of copying them, so both vectors must stay
  // unchanged while the shape lives.
  meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles), meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(vertices.size()), meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  shape = std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true);
}

Collider::~Collider() {
  // No trigger exits are sent from here, as callbacks would be handed a collider that is half
  // destroyed.
  if (impl_) physics().impl().Unregister(*this, false);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { physics().Add(*this); }
void Collider::OnDisable() { physics().Remove(*this); }

void Collider::ShapeChanged() {
  if (!impl_) return;
  impl_->pending = true;
  physics().impl().flushNeeded = true;
}

void BoxCollider::Set(const Vec3& center, const Vec3& size) {
  center_ = center;
  size_ = size;
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

}  // namespace rv
