#pragma once
// A headless scene with real physics for the physics tests: the builder makes the objects, then
// the test runs whole frames of 0.02 s, one fixed step each.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/loop/GameLoop.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"

namespace rv::test {

inline constexpr float kStep = 0.02f;  // s, one frame and one fixed step

class PhysicsTestScene {
 public:
  explicit PhysicsTestScene(SceneBuilder build) { game_.Load(std::move(build), "physics"); }

  void Run(float seconds) { game_.Run(static_cast<int>(std::lround(seconds / kStep)), kStep); }
  GameLoop& engine() { return game_.engine(); }
  Scene& scene() { return game_.scene(); }
  PhysicsWorld& physics() { return scene().physics(); }
  GameObject* Find(const std::string& name) { return scene().Find(name); }
  template <class T>
  T* Get(const std::string& name) {
    GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

 private:
  HeadlessGame game_;
};

// A flat square of static triangles at height `y`, `cells` × `cells` quads of `cell` metres,
// centred on the origin of its object.
inline GameObject* MakeGround(Scene& s, const std::string& name, float y = 0.0f, int cells = 4,
                              float cell = 25.0f, GameObject* parent = nullptr) {
  GameObject* g = s.CreateObject(name, parent);
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  const float half = cells * cell * 0.5f;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) vertices.push_back({x * cell - half, y, z * cell - half});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  g->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
  return g;
}

// A box collider on its own object; with `mass` > 0 it is a rigid body too.
inline GameObject* MakeBox(Scene& s, const std::string& name, const Vec3& position, const Vec3& size,
                           float mass = 0.0f, bool trigger = false, GameObject* parent = nullptr) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->Set(Vec3(0.0f), size);
  box->SetTrigger(trigger);
  if (mass > 0.0f) o->AddComponent<Rigidbody>()->SetMass(mass);
  return o;
}

// Writes down every contact callback its object receives, as "kind:other".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<Collision> collisions;
  std::function<void(ContactLog&, const std::string& kind, Collider& other)> react;

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("enter", *c.collider);
  }
  void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other); }
  void OnTriggerStay(Collider& other) override { Note("trigger-stay", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }

 private:
  void Note(const std::string& kind, Collider& other) {
    lines.push_back(kind + ":" + other.gameObject().name);
    if (react) react(*this, kind, other);
  }
};

}  // namespace rv::test
