#pragma once
// A template is a named factory for an object hierarchy: building it makes fresh objects, so every
// reference inside it points at the new copy. It knows its root's tag without building.
#include <functional>
#include <string>

namespace rv {

class GameObject;
class Scene;

struct Template {
  std::string name;
  std::string tag;
  // Builds the hierarchy into `scene` at the origin and returns its root.
  std::function<GameObject*(Scene&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace rv
