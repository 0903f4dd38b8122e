#include "platform/core/Scene.h"

#include <algorithm>

namespace rv {

Scene::Scene(Engine& engine, std::string name, int index, PhysicsWorld* physics, RenderWorld* render)
    : engine_(engine), name_(std::move(name)), index_(index), physics_(physics), render_(render) {
  ++buildDepth_;  // the scene builder runs first; WakeAll ends this build
}

Scene::~Scene() {
  unloading_ = true;
  for (auto& o : objects_)
    for (auto& c : o->components_) {
      CallDisable(*c);
      if (c->awoken_) c->OnDestroy();
    }
  // Colliders leave the physics world, which the loop destroys next, children before parents.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
  objects_.clear();
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, name);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  if (parent) raw->transform().SetParent(&parent->transform(), false);
  return raw;
}

GameObject* Scene::Instantiate(const Template& t, const Vec3& position, const Quat& rotation) {
  if (!t.build) return nullptr;
  // Builds nest: a template that instantiates another raises the depth to 2, and the inner call
  // leaves its components queued. They wake when the outermost build returns to 0, after its root
  // is placed, so Awake sees the final position.
  ++buildDepth_;
  GameObject* root = t.build(*this);
  if (root) root->transform().SetPositionAndRotation(position, rotation);
  --buildDepth_;
  if (awake_ && buildDepth_ == 0) WakePending();
  return root;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Descendants are marked but only the root is queued. If a child was destroyed earlier in the
  // frame, it sits ahead of its parent in the queue and is unlinked before the parent's subtree is
  // walked.
  MarkForDestroy(*object);
  destroyQueue_.push_back(object);
}

void Scene::MarkForDestroy(GameObject& o) {
  o.destroyPending_ = true;
  for (int i = 0; i < o.transform().childCount(); ++i)
    MarkForDestroy(o.transform().GetChild(i)->gameObject());
}

GameObject* Scene::Find(const std::string& name) const {
  // Objects stay in creation order, so the oldest active match wins when names repeat.
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

void Scene::OnComponentAdded(Component* c) {
  pendingAwake_.push_back(c->weak_from_this());
  // Outside a build, a component on an active object wakes before AddComponent returns, so Awake
  // can't see values the caller sets afterwards.
  if (awake_ && buildDepth_ == 0) WakePending();
}

void Scene::WakeAll() {
  // Closes the build that the constructor opened.
  if (buildDepth_ > 0) --buildDepth_;
  awake_ = true;
  WakePending();
  RunPendingStarts();
}

void Scene::WakePending() {
  // Awake of everything in this batch before any OnEnable; Awake may add more components.
  std::vector<std::shared_ptr<Component>> batch;
  std::vector<std::weak_ptr<Component>> inactive;  // they wake when their object is first activated
  while (!pendingAwake_.empty()) {
    // The queue is moved out before the walk, because Awake may add components and so push to
    // pendingAwake_ meanwhile.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& w : pending) {
      auto c = w.lock();
      if (!c || c->awoken_) continue;
      if (!c->gameObject().activeInHierarchy()) {
        inactive.push_back(w);
        continue;
      }
      c->awoken_ = true;
      c->Awake();
      batch.push_back(c);
    }
  }
  // Put back before the OnEnable calls: they may add components to inactive objects, and assigning
  // afterwards would lose those entries.
  pendingAwake_ = std::move(inactive);
  for (auto& c : batch)
    if (c->isActiveAndEnabled()) CallEnable(*c);
}

void Scene::CallEnable(Component& c) {
  if (c.enableCalled_) return;
  // Set ahead of the hook, so that a nested enable from inside OnEnable does not call it again.
  c.enableCalled_ = true;
  c.OnEnable();
  if (!c.started_) pendingStart_.push_back(c.weak_from_this());
}

void Scene::CallDisable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Scene::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& w : pending) {
      auto c = w.lock();
      // A component that is disabled or inactive by now is dropped from the queue. Enabling it
      // again queues it anew through CallEnable, since started_ is still false; started_ also
      // filters out double entries.
      if (!c || c->started_ || !c->isActiveAndEnabled() || c->gameObject().destroyPending_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::OnActivationChanged(GameObject& object, bool nowActive) {
  std::vector<Component*> affected;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o != &object && !o->activeSelf()) continue;  // its own flag keeps it inactive
    for (auto& c : o->components_) affected.push_back(c.get());
    for (int i = 0; i < o->transform().childCount(); ++i)
      stack.push_back(&o->transform().GetChild(i)->gameObject());
  }
  // Before WakeAll no hook has run, so there is nothing to undo; WakePending checks the active
  // state when the time comes.
  if (!awake_) return;
  if (nowActive) {
    bool needsWake = false;
    for (auto* c : affected) needsWake |= !c->awoken_;
    // Components added while the object was inactive are still in pendingAwake_. WakePending gives
    // them Awake and OnEnable, and the loop below then passes over them because CallEnable checks
    // enableCalled_.
    if (needsWake) WakePending();
    for (auto* c : affected)
      if (c->awoken_ && c->enabled_) CallEnable(*c);
  } else {
    for (auto* c : affected) CallDisable(*c);
  }
}

void Scene::OnComponentEnabledChanged(Component& c) {
  // Returning early loses nothing: enabled_ is already stored, and is read when the component
  // wakes or its object becomes active.
  if (!awake_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_)
    CallEnable(c);
  else
    CallDisable(c);
}

template <class F>
void Scene::ForEachRunning(F&& f) {
  // Starts come first, and the started_ test below holds back components enabled during the pass,
  // so none gets an update hook before its Start.
  RunPendingStarts();
  // Objects made during the pass join from the next pass; index loop because the list grows.
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    const size_t n = o->components_.size();
    for (size_t k = 0; k < n && k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->enabled_ && c->started_) f(*c);
    }
  }
}

void Scene::FixedUpdate() {
  ForEachRunning([](Component& c) { c.FixedUpdate(); });
}
void Scene::Update() {
  ForEachRunning([](Component& c) { c.Update(); });
}
void Scene::LateUpdate() {
  ForEachRunning([](Component& c) { c.LateUpdate(); });
}
void Scene::OnGUI(GuiPass pass) {
  ForEachRunning([pass](Component& c) { c.OnGUI(pass); });
}
void Scene::ApplicationPause(bool paused) {
  ForEachRunning([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Scene::ApplicationSave() {
  ForEachRunning([](Component& c) { c.OnApplicationSave(); });
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* root : queue) {
      // Hooks first (they may still look at the hierarchy), then unlink.
      std::vector<GameObject*> doomed;
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A parent enters the list before its descendants, so hooks run from the top down and the
        // reverse walk below clears children first.
        doomed.push_back(o);
        for (int i = 0; i < o->transform().childCount(); ++i)
          stack.push_back(&o->transform().GetChild(i)->gameObject());
      }
      for (GameObject* o : doomed)
        for (auto& c : o->components_) {
          CallDisable(*c);
          if (c->awoken_) c->OnDestroy();
        }
      root->transform().SetParent(nullptr, false);
      for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) (*it)->components_.clear();
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::shared_ptr<GameObject>& o) { return o->destroyPending_; }),
                   objects_.end());
  }
}

}  // namespace rv
