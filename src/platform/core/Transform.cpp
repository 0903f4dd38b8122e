/*
 * Stores the pose relative to the parent and derives the world pose lazily. Setters write the
 * local fields and call Changed, which marks the subtree stale; world getters go through Fresh,
 * which runs UpdateWorld when needed and so refreshes stale ancestors first. World setters convert
 * into the parent's space and end in the local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>

namespace rv {

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // Read before parent_ changes; this also leaves the transform fresh, so the Changed below marks
  // the subtree instead of stopping at once.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
  // Scale is not restored, so lossyScale can differ under the new parent.
  if (keepWorld) SetPositionAndRotation(worldPos, worldRot);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Changed();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Changed();
}

void Transform::Changed() {
  if (stale_) return;  // and so is everything below
  stale_ = true;
  // Told after stale_ is set, so a watcher that reads the pose here gets the new one.
  if (watcher_) watcher_->Moved(*this);
  for (Transform* child : children_) child->Changed();
}

void Transform::UpdateWorld() const {
  // Translation × rotation × scale, written out.
  Mat4 local = glm::mat4_cast(localRotation_);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale_[axis];
  local[3] = Vec4(localPosition_, 1.0f);
  if (parent_) {
    const Transform& p = parent_->Fresh();
    world_ = p.world_ * local;
    position_ = Vec3(p.world_ * Vec4(localPosition_, 1.0f));
    rotation_ = p.rotation_ * localRotation_;
    // A per-axis product that ignores rotation: a parent scaled (2, 1, 1) with an unscaled child
    // turned 90° about z gives (2, 1, 1), though the child's x axis is then not stretched.
    lossyScale_ = p.lossyScale_ * localScale_;
  } else {
    world_ = local;
    position_ = localPosition_;
    rotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  stale_ = false;
}

Vec3 Transform::position() const { return Fresh().position_; }
Quat Transform::rotation() const { return Fresh().rotation_; }
Vec3 Transform::lossyScale() const { return Fresh().lossyScale_; }

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Quat world = glm::normalize(q);
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(Fresh().world_ * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // Undoes the outermost ancestor first, then this offset, rotation and scale: at (1, 0, 0) with
  // scale 2 and no parent or rotation, world x 5 gives (5 - 1) / 2 = 2.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to 0 has no inverse; returning 0 avoids a division by zero.
  auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

const Mat4& Transform::localToWorldMatrix() const { return Fresh().world_; }

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  // This close to the target there is no direction to face, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

}  // namespace rv
