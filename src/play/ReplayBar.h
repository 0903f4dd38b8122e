#pragma once
// The controls of a run played back in a window, along the bottom of the screen over the recorded
// run: back a keyframe, pause or play, slower, faster, on a keyframe, and the next camera. They are
// drawn in the run's GUI passes, but the recorded run's own presses must not reach them, nor the
// player's reach the run: the playback hits the window's taps against their places itself (At),
// before it gives the run the recorded frame's input.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/gui/Rect.h"

namespace rv {

class ReplayBar : public Component {
 public:
  enum class Command { Back, Pause, Slower, Faster, Forward, Camera };
  static constexpr Command kCommands[] = {Command::Back,   Command::Pause,   Command::Slower,
                                          Command::Faster, Command::Forward, Command::Camera};

  bool paused = false;
  std::string speed;  // the speed read-out between slower and faster, "1x"

  // Where the button of `command` is on a screen `width` x `height` px.
  static Rect ButtonRect(Command command, int width, int height);
  // The command whose button holds `point`; none off the buttons.
  static std::optional<Command> At(const Vec2& point, int width, int height);

  void OnGUI(GuiPass pass) override;
};

}  // namespace rv
