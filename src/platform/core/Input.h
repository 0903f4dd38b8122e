#pragma once
// What the player holds and presses. The window (or a scripted driver) feeds it; components read it.
// Keys held, pressed and released this frame; the back key; pointer and touches; the device's
// acceleration in g (on desktop made from a gamepad stick or two keys).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rv {

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Up,
  Down,
  Left,
  Right,
  Space,
  Escape,
  Enter,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  Count
};

// "z", "up", "space", "escape" ... as the keys are named in settings and scripts.
Key KeyFromName(const std::string& name);
const char* KeyName(Key key);

struct Touch {
  int id = 0;
  Vec2 position{0.0f};  // pixels, origin at the top left
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// A press or a lift of the mouse or of one finger.
struct PointerEvent {
  int id = 0;           // a finger's id, or Input::kMouseId
  Vec2 position{0.0f};  // pixels, origin at the top left
  bool down = false;    // pressed; else lifted
};

// Everything the game can read of one frame's input: what a replay keeps of the frame and gives back.
struct InputFrame {
  uint64_t held = 0;  // one bit per Key
  uint64_t pressed = 0;
  uint64_t released = 0;
  bool back = false;
  Vec2 pointer{0.0f};
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  std::vector<Touch> touches;
  std::vector<PointerEvent> events;
  Vec3 acceleration{0.0f};
};

class Input {
 public:
  static constexpr int kMouseId = -1;

  // Start of a frame: forget what was pressed or released in the last one.
  void BeginFrame();

  // Fed by the window or a scripted source.
  void SetKey(Key key, bool down);
  void SetBackPressed() { backPressed_ = true; }
  void SetPointer(const Vec2& position, bool down);
  // The fingers as they stand at the end of the frame's events. A finger that landed and lifted
  // within the frame comes as Ended, never seen before.
  void SetTouches(std::vector<Touch> touches);
  void SetAcceleration(const Vec3& g) { acceleration_ = g; }

  // Read by the game.
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  // The device's back key; Escape on desktop.
  bool BackPressed() const { return backPressed_ || GetKeyDown(Key::Escape); }
  // The back key was answered (by an ad covering the screen); the rest of the frame does not see it.
  void ConsumeBack() {
    backPressed_ = false;
    pressed_[Index(Key::Escape)] = false;
  }
  const Vec2& pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  const std::vector<Touch>& touches() const { return touches_; }
  // Every press and lift of this frame, in the order they came: a tap whose press and lift both
  // came within one frame shows here, though the held state never changed.
  const std::vector<PointerEvent>& pointerEvents() const { return events_; }
  const Vec3& acceleration() const { return acceleration_; }

  InputFrame Capture() const;
  // The frame as it was captured, whatever was fed before.
  void Restore(const InputFrame& frame);

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  bool backPressed_ = false;
  Vec2 pointer_{0.0f};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  std::vector<Touch> touches_;
  std::vector<Touch> lastFrameTouches_;
  std::vector<PointerEvent> events_;
  Vec3 acceleration_{0.0f, -1.0f, 0.0f};  // lying flat, as a phone at rest reads
};

}  // namespace rv
