/*
 * Keeps an object's own active flag and component list, and tells the scene when either changes,
 * so that the scene can run the hooks. Components reach scene and engine services through their
 * owner, so those accessors need Attach to have run first.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace rv {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  // Compares the effective state before and after, so flipping the flag under an inactive parent
  // is stored but runs no hooks.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) scene_.OnActivationChanged(*this, nowActive);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
  // The owner is set before the scene is told, because OnComponentAdded may run Awake at once and
  // Awake may use scene() or engine().
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_.OnComponentAdded(raw);
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Store& Component::store() const { return engine().store(); }
Random& Component::random() const { return engine().random(); }
PhysicsWorld& Component::physics() const { return owner_->scene().physics(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (owner_) owner_->scene().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace rv
