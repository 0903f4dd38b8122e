/*
 * Polls one controller and turns its state into key changes. HandleEvent opens a pad when none is
 * open and ignores further ones until it is gone; Update then compares each mapped key with held_
 * through Set, so an unchanged control writes nothing. stickX reads the axis live, both for the
 * steering keys and for callers that want the analogue value.
 */
#include "platform/device/Gamepad.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace rv {

namespace {
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return Clamp(float(SDL_GameControllerGetAxis(pad, axis)) / Gamepad::kAxisFullScale, -1.0f, 1.0f);
}
bool Pressed(SDL_GameController* pad, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(pad, button) != 0;
}
}  // namespace

Gamepad::~Gamepad() {
  if (pad_) SDL_GameControllerClose(pad_);
}

bool Gamepad::HandleEvent(const SDL_Event& e, Input& input) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (!pad_) {
      pad_ = SDL_GameControllerOpen(e.cdevice.which);
      if (pad_)
        log::Info(std::string("gamepad connected: ") +
                  (SDL_GameControllerName(pad_) ? SDL_GameControllerName(pad_) : "unnamed"));
    }
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // A removal carries the instance id, while the added event carries a device index, so the open
    // pad is matched through its joystick.
    if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
      ReleaseAll(input);
      SDL_GameControllerClose(pad_);
      pad_ = nullptr;
      log::Info("gamepad disconnected");
    }
    return true;
  }
  return false;
}

float Gamepad::stickX() const {
  if (!pad_) return 0.0f;
  const float x = Axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
  // Not rescaled past the dead zone: 0.14 reads as 0, 0.16 as 0.16.
  return std::fabs(x) < kStickDeadZone ? 0.0f : x;
}

void Gamepad::Update(Input& input) {
  if (!pad_) return;
  Set(input, Key::Up, Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed);
  Set(input, Key::Down, Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed);
  Set(input, Key::Left, stickX() < -kStickSteer);
  Set(input, Key::Right, stickX() > kStickSteer);
  Set(input, Key::Space, Pressed(pad_, SDL_CONTROLLER_BUTTON_A));
  Set(input, Key::Z, Pressed(pad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));  // shift up
  Set(input, Key::X, Pressed(pad_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));   // shift down
  Set(input, Key::C, Pressed(pad_, SDL_CONTROLLER_BUTTON_Y));              // next camera view
  const bool start = Pressed(pad_, SDL_CONTROLLER_BUTTON_START);
  // Only the press counts, so holding Start goes back once.
  if (start && !startHeld_) input.SetBackPressed();
  startHeld_ = start;
}

void Gamepad::Set(Input& input, Key key, bool down) {
  // A key not seen yet starts as false here, so an idle control does not release a key held on the
  // keyboard.
  bool& held = held_[key];
  if (held == down) return;
  held = down;
  input.SetKey(key, down);
}

void Gamepad::ReleaseAll(Input& input) {
  // Update does nothing without a pad, so the releases must be sent here.
  for (auto& [key, held] : held_)
    if (held) input.SetKey(key, false);
  held_.clear();
  startHeld_ = false;
}

}  // namespace rv
