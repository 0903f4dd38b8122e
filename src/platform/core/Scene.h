#pragma once
// The running scene: it owns every scene object, runs the components' hooks in the loop order,
// makes objects from templates and destroys them at the end of the frame. Its physics and render
// worlds belong to the loop, which makes them before the scene and destroys them after it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace rv {

class Engine;
class PhysicsWorld;
class RenderWorld;

class Scene {
 public:
  // The worlds outlive the scene. A scene made without them (core's own tests) must not be asked
  // for them.
  Scene(Engine& engine, std::string name, int index, PhysicsWorld* physics, RenderWorld* render);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return index_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderWorld& render() { return *render_; }
  const RenderWorld& render() const { return *render_; }
  // True while the scene is being destroyed: its objects go without further notice to each other.
  bool unloading() const { return unloading_; }

  // A new empty object, under `parent` when given. Its components wake when the build ends.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Builds the template, places its root and wakes its components at once (Start follows before
  // the next update).
  GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation);
  GameObject* Instantiate(const Template& t) { return Instantiate(t, Vec3(0.0f), kIdentity); }
  // Takes effect at the end of the frame, for the object and all its descendants.
  void Destroy(GameObject* object);

  // Lookups over the active objects of the scene.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (!o->destroyPending_ && o->activeInHierarchy())
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (!o->destroyPending_ && o->activeInHierarchy())
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  size_t liveObjectCount() const { return objects_.size(); }

  // Loop steps, called by the loop.
  void WakeAll();  // Awake, then OnEnable and Start, for everything built so far
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void OnGUI(GuiPass pass);
  void ApplicationPause(bool paused);
  void ApplicationSave();
  void FlushDestroyed();

  // Used by GameObject and Component.
  void OnComponentAdded(Component* c);
  void OnActivationChanged(GameObject& object, bool nowActive);
  void OnComponentEnabledChanged(Component& c);

 private:
  template <class F>
  void ForEachRunning(F&& f);
  void WakePending();
  void RunPendingStarts();
  void CallEnable(Component& c);
  void CallDisable(Component& c);
  void MarkForDestroy(GameObject& o);

  Engine& engine_;
  std::string name_;
  int index_;
  PhysicsWorld* physics_;
  RenderWorld* render_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::weak_ptr<Component>> pendingAwake_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  int buildDepth_ = 0;  // inside a template build or scene build: components wait to wake
  bool unloading_ = false;
  bool awake_ = false;  // the scene has been woken; later additions wake at the end of their build
};

}  // namespace rv
