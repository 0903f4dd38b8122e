#pragma once
// What the player holds and presses. The window (or a scripted driver) feeds it; components read it.
// Keys held, pressed and released this frame; a gamepad's buttons and axes; the back key; pointer
// and touches; the device's acceleration in g (on desktop made from a gamepad stick or two keys).
// The driving actions are asked for here, through the player's bindings, so that the keyboard and a
// pad drive at the same time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Bindings.h"
#include "platform/core/Key.h"
#include "platform/core/Math.h"

namespace rv {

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

// The keys of a frame, one bit per Key.
constexpr size_t kKeyWords = (static_cast<size_t>(Key::Count) + 63) / 64;
using KeyBits = std::array<uint64_t, kKeyWords>;

// A gamepad control away from rest, by its slot in the input's table of pad controls.
struct PadReading {
  uint8_t slot = 0;
  float value = 0.0f;
};

// Everything the game can read of one frame's input: what a replay keeps of the frame and gives back.
struct InputFrame {
  KeyBits held{};
  KeyBits pressed{};
  KeyBits released{};
  std::vector<PadReading> pad;  // the pad's controls not at rest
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
  // A button counts as held from halfway, which its 0 and 1 readings pass either way.
  static constexpr float kButtonHeld = 0.5f;
  static constexpr size_t kPadSlots =
      PadControl::kButtons + PadControl::kAxes + PadControl::kJoystickButtons + PadControl::kJoystickAxes;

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
  // The device's back key, or what the pause action is bound to (Escape and the pad's Start at first).
  bool BackPressed() const { return !backConsumed_ && (backPressed_ || Pressed(Action::Back)); }
  // The back key was answered (by an ad covering the screen); the rest of the frame does not see it.
  void ConsumeBack() { backConsumed_ = true; }

  // A gamepad's control as the window reads it: a button 0 or 1, an axis -1..1. Controls the game
  // does not follow are left out.
  void SetPad(PadControl::Kind kind, int index, float value);
  // Every control of the pad back at rest (it was pulled out).
  void ReleasePad();
  // The control's reading, -1..1, whatever its direction and threshold; 0 for one not followed.
  float PadValue(PadControl::Kind kind, int index) const;

  // The actions, through the bindings: held while a bound key is, or the pad control is past its
  // threshold; pressed in the frame either came down.
  void SetBindings(const Bindings& bindings) { bindings_ = bindings; }
  const Bindings& bindings() const { return bindings_; }
  bool Held(Action action) const;
  bool Pressed(Action action) const;
  // How far the action's pad axis is pushed its way, 0..1; 0 until it passes its threshold, and for
  // a button.
  float PadAmount(Action action) const;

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
  using PadState = std::array<float, kPadSlots>;
  // Where a control's reading is kept; -1 for one not followed.
  static int PadSlot(PadControl::Kind kind, int index);
  // The control's reading its way in `state`, -1..1.
  static float Along(const PadState& state, const PadControl& control);
  static bool PastThreshold(const PadState& state, const PadControl& control);

  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  PadState pad_{};
  PadState lastFramePad_{};
  Bindings bindings_ = Bindings::Defaults();
  bool backPressed_ = false;
  bool backConsumed_ = false;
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
