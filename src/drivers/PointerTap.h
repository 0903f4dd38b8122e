#pragma once
// A finger's tap as the scripted drives make it: down in one frame, up in the next, and done in the
// frame after, which already shows what the tap did. It is ready for the next tap once it has said
// it is done.
#include <string>

#include "platform/core/Math.h"

namespace rv {
class Engine;
class Input;
class Widget;
}  // namespace rv

namespace rv::drivers {

class PointerTap {
 public:
  bool started() const { return phase_ > 0; }
  // Call once a frame until it returns true; `at` counts only in the tap's first frame.
  bool Step(Input& input, const Vec2& at);

 private:
  int phase_ = 0;
  Vec2 at_{0.0f};
};

// The widget of the object `name` in the running scene, or null while it is not on screen.
const Widget* ShownWidget(Engine& engine, const std::string& name);

// Where a tap `offset` from a widget's middle lands, the offset in shares of its size.
Vec2 TapPoint(const Widget& widget, const Vec2& offset);

}  // namespace rv::drivers
