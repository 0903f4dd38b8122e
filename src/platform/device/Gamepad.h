#pragma once
// A gamepad as one more way to drive, beside the keyboard: its buttons and axes reach Input as they
// stand, and the player's bindings say what each one does. A pad SDL knows the layout of (its own
// mappings and the data folder's gamecontrollerdb.txt) reads by the names of that layout; a plain
// joystick without one reads by its raw button and axis numbers, which can be bound as well. A pad
// plugged in later is taken up; one pulled out lets go of everything it held.
#include "platform/core/Input.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace rv {

class Gamepad {
 public:
  static constexpr float kAxisFullScale = 32767.0f;

  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Hot-plug events; true when the event was the pad's.
  bool HandleEvent(const SDL_Event& e, Input& input);
  // Once a frame, after the events: the pad's controls into Input.
  void Update(Input& input) const;
  bool connected() const { return joystick_ != nullptr; }

 private:
  void Open(int device);
  void Close(Input& input);

  _SDL_GameController* controller_ = nullptr;  // null for a plain joystick
  _SDL_Joystick* joystick_ = nullptr;          // the controller's own, or the plain joystick
};

}  // namespace rv
