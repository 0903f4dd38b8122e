#pragma once
// A finger's tap or drag as the scripted drives make it, press and release in separate frames as a
// window delivers them: a tap goes down in one frame and up in the next; a drag goes down, moves to
// its end in the next frame and lifts there in the one after. A quick one (a touchpad's tap, a fast
// finger) does all of it within one frame. It is done with the lift, or in the frame after it,
// which already shows what the tap did. It is ready for the next once it has said it is done.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace rv {
class Engine;
class Input;
class Widget;
struct PlacedControl;
enum class GuiControl;
}  // namespace rv

namespace rv::drivers {

class PointerTap {
 public:
  // Where the finger is in a frame, and whether it touches the screen.
  using Finger = std::function<void(const Vec2& at, bool down)>;
  enum class Done { WithTheLift, FrameAfter };
  enum class Pace { FrameApart, Quick };

  explicit PointerTap(Done done = Done::FrameAfter, Pace pace = Pace::FrameApart)
      : done_(done), pace_(pace) {}
  bool started() const { return frame_ > 0; }
  // Call once a frame until it returns true; the points count only in the first frame.
  bool Tap(const Finger& finger, const Vec2& at) { return Play(finger, at, at, false); }
  bool Drag(const Finger& finger, const Vec2& from, const Vec2& to) { return Play(finger, from, to, true); }
  // Plays on the tap or drag started, with the points it started with; false while none is started.
  bool Continue(const Finger& finger);

 private:
  bool Play(const Finger& finger, const Vec2& from, const Vec2& to, bool drag);

  Done done_;
  Pace pace_;
  int frame_ = 0;  // frames of the tap played so far
  bool drag_ = false;
  Vec2 to_{0.0f};
};

// The mouse pointer, as the window sets it.
PointerTap::Finger Pointer(Input& input);

// The widget of the object `name` in the running scene, or null while it is not on screen.
const Widget* ShownWidget(Engine& engine, const std::string& name);
// The scene `name` is running, with no load of another waiting.
bool InScene(Engine& engine, const std::string& name);

// Where a tap `offset` from a widget's middle lands, the offset in shares of its size.
Vec2 TapPoint(const Widget& widget, const Vec2& offset);

// Where a paint is picked on the garage's palette: up and right of its middle, as a TapPoint offset
// (screen y down).
inline const Vec2 kPalettePick{0.2f, -0.15f};

// The first GUI control of `kind` drawn with `text` in the last drawing pass (any slider, whatever
// its text), or null.
const PlacedControl* PlacedControlOf(Engine& engine, GuiControl kind, const std::string& text);

}  // namespace rv::drivers
