#pragma once
// The run's screens, drawn by the run controller in its GUI passes: the HUD while driving, the
// pause and settings pages, the game-over screen (after a crash's flash) with the run's chart
// (TelemetryChart) under it, and a level's countdown with the distance to the next passengers,
// laid out from the screen's height in the level's layout area. They read the run through its
// view (RunView); what the player presses and chooses goes to its commands (RunCommands), and the
// run controller answers.
#include <memory>
#include <string>

#include "platform/gui/Rect.h"
#include "play/TelemetryChart.h"
#include "ui/LayoutArea.h"

namespace rv {

class GuiContext;
class GuiSkin;
class RunCommands;
class RunView;
struct LevelSettings;

class RunScreens {
 public:
  // Of the screen's height: the HUD's camera button starts this far in from the layout area's right edge.
  static constexpr float kCameraButtonLeft = 0.36f;
  // The named styles the screens draw with; the scene's skin provides them.
  static constexpr const char* kStyleNames[] = {"Speedometr",
                                                "SchetBonus",
                                                "Money",
                                                "Camera",
                                                "Pause",
                                                "namePAUSE",
                                                "PauseButton",
                                                "NastroFon",
                                                "SettingButton",
                                                "SensitivityFon",
                                                "SensitivityThumb",
                                                "ok",
                                                "GameOverFon",
                                                "km",
                                                "StolkButton"};

  RunScreens(const RunView& run, RunCommands& commands);

  // Where the HUD's money read-out of `m` goes: it widens with the number's digits.
  static Rect MoneyRect(int m, float C, float H);
  // Where the fare's caption goes: under the money, on the middle `C` of a screen `H` high.
  static Rect CaptionRect(float C, float H);
  // Where a level's countdown goes, in the layout area `area`: off the screen's left edge.
  static Rect CountdownRect(const LayoutArea& area);
  // The game-over screen's distance and XP for a run of `runDistance`.
  static float PassedDistance(int runDistance);
  static float RunXp(int trafficDensity, int runDistance);
  // The countdown for `remaining` seconds; empty when nothing is shown.
  std::string CountdownText(float remaining) const;

  // Lays the screens out for a screen of `width` × `height` px.
  void RectSize(GuiContext& gui, int width, int height);
  // The screens of the run's state, in one GUI pass.
  void Draw(GuiContext& gui);

  LayoutArea area;  // ScreenHeight, WindowWidth, ScreenWidth and AreaLeft of the last layout
  std::shared_ptr<GuiSkin> PauseSkin;
  bool settingsOpen = false;  // the settings page is open
  TelemetryChart chart;       // under the game-over box

 private:
  void Hud(GuiContext& gui);
  void PausePage(GuiContext& gui);
  void SettingsPage(GuiContext& gui);
  // The dead zone's slider into `chosen`; true when "calibrate" was pressed.
  bool TiltRow(GuiContext& gui, LevelSettings& chosen);
  void GameOverScreen(GuiContext& gui);
  // The whole window washed white, `strength` 0..1 of kFlashOpacity.
  void Flash(GuiContext& gui, float strength);
  void Countdown(GuiContext& gui);
  // A line of the bonus HUD, with its shadow.
  void ShadowedLine(GuiContext& gui, const Rect& r, const std::string& text);

  const RunView& run;
  RunCommands& commands;
};

}  // namespace rv
