#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rv {

class Scene;

inline constexpr const char* kUntagged = "Untagged";

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = kUntagged;
  int layer = 0;  // 0..31

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // Destroy has been asked for; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  // The first component of class T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The component on this object or on the first ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // Depth-first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* c = GetComponent<T>()) return c;
    for (int i = 0; i < transform_.childCount(); ++i)
      if (auto* c = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> out;
    CollectInChildren(out);
    return out;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void Attach(std::shared_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out) const {
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (int i = 0; i < transform_.childCount(); ++i)
      transform_.GetChild(i)->gameObject().CollectInChildren(out);
  }

  Scene& scene_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_ = true;
  bool destroyPending_ = false;
};

}  // namespace rv
