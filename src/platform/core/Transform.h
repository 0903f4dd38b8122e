#pragma once
// Position, rotation and scale of a scene object, relative to its parent. The world pose is worked
// out when first asked for after a change and kept until the transform or an ancestor changes again.
#include <vector>

#include "platform/core/Math.h"

namespace rv {

class GameObject;
class Transform;

// Hears when the world pose of a transform it watches may have changed: the transform's own or an
// ancestor's pose was set. Each change is told once until the watcher reads the pose again, so the
// physics world learns what moved without walking every object.
class TransformWatcher {
 public:
  virtual void Moved(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Hierarchy. SetParent keeps the world pose when `keepWorld`, otherwise keeps the local pose.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  // Local pose.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }

  // World axes.
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }

  // Directions ignore position and scale; points use all three.
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // Local-to-world matrix, scale included.
  const Mat4& localToWorldMatrix() const;

  // Moves by `delta` in world space.
  void Translate(const Vec3& delta) { SetPosition(position() + delta); }
  // Turns about the world axis `axis` through the world point `point` by `degrees`.
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Turns so that forward points at `target`, with up as near to `worldUp` as it can be.
  void LookAt(const Vec3& target, const Vec3& worldUp = kUp);

  // One watcher at a time (the scene's physics world); null stops the watching. The watcher is told
  // of the changes from now on.
  void SetWatcher(TransformWatcher* watcher) {
    watcher_ = watcher;
    Fresh();
  }

 private:
  // Marks the world pose of this transform and of its descendants as out of date.
  void Changed();
  void UpdateWorld() const;
  const Transform& Fresh() const {
    if (stale_) UpdateWorld();
    return *this;
  }

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{kIdentity};
  Vec3 localScale_{1.0f};
  TransformWatcher* watcher_ = nullptr;
  // The world pose, valid unless stale_. A stale transform's descendants are all stale too, which
  // lets Changed stop at the first one it finds stale.
  mutable bool stale_ = true;
  mutable Mat4 world_{1.0f};
  mutable Vec3 position_{0.0f};
  mutable Quat rotation_{kIdentity};
  mutable Vec3 lossyScale_{1.0f};
};

}  // namespace rv
