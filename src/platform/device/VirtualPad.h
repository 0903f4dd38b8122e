#pragma once
// SDL's virtual gamepad, plugged in as a real pad would be: the window takes it up like any other,
// and a scripted drive presses its buttons and moves its axes. It needs SDL's game controller part
// running, which only a window starts.
#include <memory>
#include <string>

struct _SDL_Joystick;

namespace rv {

class VirtualPad {
 public:
  // The pad plugged in, or null with the reason in `error`.
  static std::unique_ptr<VirtualPad> Plug(std::string& error);
  // Pulled out.
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // A button of the mapped layout (PadControl's index), pressed or let go.
  void SetButton(int button, bool down);

 private:
  VirtualPad() = default;

  int device_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace rv
