#pragma once
// A game controller as one more way to drive: right trigger throttle, left trigger brake, left
// stick steering, A handbrake, the shoulders shift up and down, Start the back key, Y the camera.
// Each control reaches the game as the key the car already answers to, written only when the pad's
// own state changes, so the keyboard keeps working beside it. A pad plugged in later is taken up;
// one pulled out lets go of everything it held.
#include <map>

#include "platform/core/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace rv {

class Gamepad {
 public:
  static constexpr float kAxisFullScale = 32767.0f;
  static constexpr float kStickDeadZone = 0.15f;  // 0..1 of full travel that still reads as centred
  static constexpr float kStickSteer = 0.35f;     // 0..1, the stick past this holds a steering arrow
  static constexpr float kTriggerPressed = 0.3f;  // 0..1, a trigger past this holds its pedal

  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Hot-plug events; true when the event was the pad's.
  bool HandleEvent(const SDL_Event& e, Input& input);
  // Once a frame, after the events: the pad's controls into the game's keys.
  void Update(Input& input);
  bool connected() const { return pad_ != nullptr; }
  // The left stick across, -1..1, 0 inside the dead zone or without a pad.
  float stickX() const;

 private:
  void Set(Input& input, Key key, bool down);
  void ReleaseAll(Input& input);

  _SDL_GameController* pad_ = nullptr;
  std::map<Key, bool> held_;  // what the pad holds, by key
  bool startHeld_ = false;
};

}  // namespace rv
