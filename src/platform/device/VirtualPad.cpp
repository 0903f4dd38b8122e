#include "platform/device/VirtualPad.h"

#include <SDL.h>

namespace rv {

std::unique_ptr<VirtualPad> VirtualPad::Plug(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    error = "no gamepad support is running (it starts with the window)";
    return nullptr;
  }
  std::unique_ptr<VirtualPad> pad(new VirtualPad());
  pad->device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
  // The drive's own handle, beside the one the window opens on hearing of it.
  pad->joystick_ = pad->device_ >= 0 ? SDL_JoystickOpen(pad->device_) : nullptr;
  if (!pad->joystick_) {
    error = SDL_GetError();
    return nullptr;
  }
  return pad;
}

VirtualPad::~VirtualPad() {
  if (joystick_) SDL_JoystickClose(joystick_);
  if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
}

void VirtualPad::SetButton(int button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

}  // namespace rv
