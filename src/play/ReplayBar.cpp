#include "play/ReplayBar.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiSkin.h"
#include "play/RunController.h"

namespace rv {

namespace {

// Shares of the screen's height: square buttons in a row, centred near the bottom edge.
constexpr float kButtonShare = 0.11f;
constexpr float kGapShare = 0.02f;
constexpr float kBottomShare = 0.03f;
constexpr int kButtons = static_cast<int>(std::size(ReplayBar::kCommands));

const char* Caption(ReplayBar::Command c, bool paused) {
  switch (c) {
    case ReplayBar::Command::Back:
      return "<<";
    case ReplayBar::Command::Pause:
      return paused ? ">" : "||";
    case ReplayBar::Command::Slower:
      return "-";
    case ReplayBar::Command::Faster:
      return "+";
    case ReplayBar::Command::Forward:
      return ">>";
    case ReplayBar::Command::Camera:
      return "C";
  }
  return "";
}

}  // namespace

Rect ReplayBar::ButtonRect(Command command, int width, int height) {
  const float H = static_cast<float>(height), side = kButtonShare * H, gap = kGapShare * H;
  const float row = kButtons * side + (kButtons - 1) * gap;
  const float x0 = (static_cast<float>(width) - row) * 0.5f;
  const float x = x0 + static_cast<float>(static_cast<int>(command)) * (side + gap);
  return Rect::XYWH(x, H - kBottomShare * H - side, side, side);
}

std::optional<ReplayBar::Command> ReplayBar::At(const Vec2& point, int width, int height) {
  for (Command c : kCommands)
    if (ButtonRect(c, width, height).Contains(point)) return c;
  return std::nullopt;
}

void ReplayBar::OnGUI(GuiPass) {
  const RunController* run = scene().FindObjectOfType<RunController>();
  if (!run || !run->screens.PauseSkin) return;
  GuiSkin& skin = *run->screens.PauseSkin;
  GuiContext& gui = engine().gui();
  const int w = engine().device().screenWidth(), h = engine().device().screenHeight();
  // Drawn as boxes: the run's recorded presses reach the GUI, and must press none of these.
  for (Command c : kCommands) gui.Box(ButtonRect(c, w, h), Caption(c, paused), skin.GetStyle("PauseButton"));
  const Rect slower = ButtonRect(Command::Slower, w, h);
  const float above = slower.size().y * 0.6f;
  gui.Label(Rect::XYWH(slower.min.x, slower.min.y - above, 2.0f * slower.size().x, above), speed,
            skin.GetStyle("Speedometr"));
}

}  // namespace rv
