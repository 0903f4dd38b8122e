#include "platform/device/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace rv {

namespace {
// PadControl names the mapped controls in SDL's own order.
static_assert(PadControl::kButtons == SDL_CONTROLLER_BUTTON_MAX);
static_assert(PadControl::kAxes == SDL_CONTROLLER_AXIS_MAX);

float Scaled(Sint16 raw) { return Clamp(float(raw) / Gamepad::kAxisFullScale, -1.0f, 1.0f); }

std::string NameOf(const char* name) { return name ? name : "unnamed"; }
}  // namespace

Gamepad::~Gamepad() {
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
}

bool Gamepad::HandleEvent(const SDL_Event& e, Input& input) {
  switch (e.type) {
    // A pad with a mapping comes as both; the joystick's event opens it either way.
    case SDL_JOYDEVICEADDED:
      if (!joystick_) Open(e.jdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      return true;
    case SDL_JOYDEVICEREMOVED:
      if (joystick_ && SDL_JoystickInstanceID(joystick_) == e.jdevice.which) Close(input);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      return true;
    default:
      return false;
  }
}

void Gamepad::Open(int device) {
  if (SDL_IsGameController(device)) {
    controller_ = SDL_GameControllerOpen(device);
    joystick_ = controller_ ? SDL_GameControllerGetJoystick(controller_) : nullptr;
    if (controller_) log::Info("gamepad connected: " + NameOf(SDL_GameControllerName(controller_)));
    return;
  }
  joystick_ = SDL_JoystickOpen(device);
  if (joystick_)
    log::Info("joystick without a mapping connected: " + NameOf(SDL_JoystickName(joystick_)) +
              "; its buttons and axes can be bound by number");
}

void Gamepad::Close(Input& input) {
  input.ReleasePad();
  if (controller_)
    SDL_GameControllerClose(controller_);
  else
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  log::Info("gamepad disconnected");
}

void Gamepad::Update(Input& input) const {
  using Kind = PadControl::Kind;
  if (controller_) {
    for (int b = 0; b < PadControl::kButtons; ++b)
      input.SetPad(Kind::Button, b,
                   SDL_GameControllerGetButton(controller_, SDL_GameControllerButton(b)) ? 1.0f : 0.0f);
    for (int a = 0; a < PadControl::kAxes; ++a)
      input.SetPad(Kind::Axis, a, Scaled(SDL_GameControllerGetAxis(controller_, SDL_GameControllerAxis(a))));
    return;
  }
  if (!joystick_) return;
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), PadControl::kJoystickButtons);
  for (int b = 0; b < buttons; ++b)
    input.SetPad(Kind::JoystickButton, b, SDL_JoystickGetButton(joystick_, b) ? 1.0f : 0.0f);
  const int axes = std::min(SDL_JoystickNumAxes(joystick_), PadControl::kJoystickAxes);
  for (int a = 0; a < axes; ++a)
    input.SetPad(Kind::JoystickAxis, a, Scaled(SDL_JoystickGetAxis(joystick_, a)));
}

}  // namespace rv
