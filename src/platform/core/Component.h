#pragma once
// Base of every behaviour attached to a scene object. The loop calls the hooks in its order:
// Awake at creation, OnEnable and Start once everything of a build exists, then FixedUpdate per
// physics step, contact callbacks after the step, Update and LateUpdate per frame, OnGUI per GUI pass.
// The application's own moves reach every component too: sent to the background and back, and the
// moment to save when the system may end the application.
#include <memory>

namespace rv {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;
struct Collision;
struct Time;
class Input;
class Store;
class Random;
class PhysicsWorld;

enum class GuiPass { Layout, Repaint };

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  Time& time() const;
  Input& input() const;
  Store& store() const;
  Random& random() const;
  PhysicsWorld& physics() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active with all its parents.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI(GuiPass) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // True as the application goes to the background (another app on top, the screen off), false
  // when it comes back. Nothing of the scene runs or is drawn in between.
  virtual void OnApplicationPause(bool) {}
  // The system may end the application without another word (it went to the background, is
  // closing, or is short of memory): what must survive is written now.
  virtual void OnApplicationSave() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace rv
