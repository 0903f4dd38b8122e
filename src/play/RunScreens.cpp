#include "play/RunScreens.h"

#include <cmath>
#include <string>

#include "persistence/Keys.h"
#include "platform/core/Math.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiSkin.h"
#include "play/LevelTexts.h"
#include "play/RunCommands.h"
#include "play/RunView.h"

namespace rv {

namespace {

constexpr float kMinuteSeconds = 60.0f;
// Tenths of the game's kilometre per unit of runDistance, before the tenth.
constexpr float kPassedFactor = 1.2f;
constexpr float kTenth = 0.1f;
constexpr float kXpShown = 100.0f;     // raw XP per XP the garage shows
constexpr float kFlashOpacity = 0.7f;  // of the crash's white flash as the car hits

// Font sizes by the screen's height.
constexpr float kSmallFont = 28.0f;
constexpr float kBonusFont = 15.6f;
constexpr float kSpeedFont = 14.6f;
constexpr float kMoneyFont = 13.84f;
constexpr double kTitleFont = 19.28;  // worked in double, as the title always was
constexpr int kPauseButtonFont = 15;  // integer division
constexpr int kOkFont = 28;           // integer division
constexpr float kGameOverFont = 22.5f;
constexpr int kKmFont = 25;                   // integer division
constexpr float kToggleBoxCut = 0.254f;       // of H, taken off the toggle's background on the right
constexpr float kToggleTextInset = 0.05f;     // of H
constexpr float kSliderSize = 0.052f;         // of H, the thumb's side and the track's height
constexpr float kTrackWidth = 0.67f;          // of H
constexpr float kEdgeInset = 0.03f;           // of H, between the countdown and the screen's edge
constexpr float kCountdownWidth = 0.44f;      // of H, what its longest text takes
constexpr float kPassengersLineGap = 0.045f;  // of H, from the countdown down to the next passengers' line
constexpr float kTitleInset = 0.025f;         // of H, between the game-over title and its box's top
constexpr float kGameOverTop = 0.13f;         // of H, the game-over box's top: the run's chart goes under it
constexpr float kTiltRowHeight = 0.115f;      // of H, the settings page's row of tilt calibration
constexpr float kDeadZoneTrackWidth = 0.33f;  // of H, half the page's width

Rect R(float x, float y, float w, float h) { return Rect::XYWH(x, y, w, h); }
int Trunc(float v) { return static_cast<int>(v); }

}  // namespace

RunScreens::RunScreens(const RunView& run, RunCommands& commands) : run(run), commands(commands) {}

void RunScreens::RectSize(GuiContext& gui, int width, int height) {
  const HudLook& look = run.state().hudLook;
  area = LayoutArea::Of(width, height, look.SafeMargin(width));
  if (!PauseSkin) {
    PauseSkin = std::make_shared<GuiSkin>();
    for (const char* name : kStyleNames) PauseSkin->SetStyle(name, PauseSkin->label);
  }
  GuiSkin& skin = *PauseSkin;
  const float H = static_cast<float>(area.ScreenHeight);
  const int h = area.ScreenHeight;
  const int small = Trunc(H / kSmallFont);
  for (GuiStyle* s : {&skin.GetStyle("SettingButton"), &skin.label, &skin.textField, &skin.textArea,
                      &skin.toggle, &skin.GetStyle("StolkButton")})
    s->fontSize = small;
  // The HUD's read-outs take the player's size; the pages keep theirs.
  const float hud = H * look.ScaleIn(area.ScreenWidth, area.ScreenHeight);
  skin.GetStyle("SchetBonus").fontSize = Trunc(hud / kBonusFont);
  skin.GetStyle("Speedometr").fontSize = Trunc(hud / kSpeedFont);
  skin.GetStyle("Money").fontSize = Trunc(hud / kMoneyFont);
  skin.GetStyle("namePAUSE").fontSize = static_cast<int>(static_cast<double>(h) / kTitleFont);
  skin.GetStyle("PauseButton").fontSize = h / kPauseButtonFont;
  skin.GetStyle("ok").fontSize = h / kOkFont;
  skin.GetStyle("GameOverFon").fontSize = Trunc(H / kGameOverFont);
  skin.GetStyle("GameOverFon").padding.top = Trunc(kTitleInset * H);
  skin.GetStyle("km").fontSize = h / kKmFont;
  skin.toggle.overflow = RectOffset{0, -Trunc(kToggleBoxCut * H), 0, 0};
  skin.toggle.padding = RectOffset{Trunc(kToggleTextInset * H), 0, 0, 0};
  GuiStyle& thumb = skin.GetStyle("SensitivityThumb");
  thumb.fixedWidth = thumb.fixedHeight = kSliderSize * H;
  GuiStyle& track = skin.GetStyle("SensitivityFon");
  track.fixedHeight = kSliderSize * H;
  track.fixedWidth = kTrackWidth * H;
  // The first frame at the new size draws its text sharp.
  for (int px : {small, Trunc(hud / kBonusFont), Trunc(hud / kSpeedFont), Trunc(hud / kMoneyFont),
                 skin.GetStyle("namePAUSE").fontSize, h / kPauseButtonFont, h / kOkFont,
                 Trunc(H / kGameOverFont), h / kKmFont, TelemetryChart::FontSize(h)})
    gui.RequestFont(px);
}

Rect RunScreens::MoneyRect(int m, float C, float H) {
  constexpr float kTop = 0.043f, kHeight = 0.1f;
  // Half widths for one digit (and every negative amount), two digits, three and more.
  const float half = m <= 9 ? 0.08f : (m <= 99 ? 0.105f : 0.13f);
  return R(C - half * H, kTop * H, 2.0f * half * H, kHeight * H);
}

Rect RunScreens::CaptionRect(float C, float H) {
  constexpr float kTop = 0.155f, kHalf = 0.15f, kHeight = 0.08f;  // the money ends at 0.143
  return R(C - kHalf * H, kTop * H, 2.0f * kHalf * H, kHeight * H);
}

Rect RunScreens::CountdownRect(const LayoutArea& area) {
  const float H = static_cast<float>(area.ScreenHeight);
  return R(static_cast<float>(area.AreaLeft) + kEdgeInset * H, 0.13f * H, kCountdownWidth * H, 0.1f * H);
}

float RunScreens::PassedDistance(int runDistance) {
  return static_cast<float>(Trunc(static_cast<float>(runDistance) * kPassedFactor)) * kTenth;
}

float RunScreens::RunXp(int trafficDensity, int runDistance) {
  return static_cast<float>(trafficDensity *
                            Trunc(static_cast<float>(runDistance) * RunView::kRunDistanceFactor)) /
         kXpShown;
}

std::string RunScreens::CountdownText(float r) const {
  const LevelTexts& texts = run.levelTexts();
  if (run.state().runState != RunState::kRunning || r <= 0.0f) return "";
  if (r > kMinuteSeconds)
    return texts.Remaining1min + std::to_string(Trunc(r - kMinuteSeconds)) + texts.secondsSuffix;
  return texts.Remaining + std::to_string(Trunc(r)) + texts.secondsSuffix;
}

void RunScreens::Draw(GuiContext& gui) {
  // Each page is chosen after the one before has had its presses: a page pressed open is drawn in
  // the same pass.
  if (run.state().runState == RunState::kRunning) Hud(gui);
  if (run.state().runState == RunState::kPaused && !settingsOpen) PausePage(gui);
  if (run.state().runState == RunState::kPaused && settingsOpen) SettingsPage(gui);
  if (run.state().runState == RunState::kGameOver) {
    // A crash is felt first: a white flash fading out, then the game-over screen.
    if (run.ImpactLeft() > 0.0f)
      Flash(gui, run.ImpactLeft());
    else
      GameOverScreen(gui);
  }
  if (run.TimeLimit() > 0.0f) Countdown(gui);
}

void RunScreens::Hud(GuiContext& gui) {
  const LevelTexts& texts = run.levelTexts();
  GuiSkin& skin = *PauseSkin;
  // The HUD is laid out as for a screen as much higher as the player's size for it.
  const float H = static_cast<float>(area.ScreenHeight) *
                  run.state().hudLook.ScaleIn(area.ScreenWidth, area.ScreenHeight);
  const float W = static_cast<float>(area.ScreenWidth);
  const float L = static_cast<float>(area.AreaLeft), C = W * 0.5f + L;
  gui.Label(R(L, 0.037f * H, 0.37f * H, 0.09f * H),
            texts.Kmh + ": " + std::to_string(Trunc(run.Speed() * kMsToKmh)), skin.GetStyle("Speedometr"));
  if (const std::optional<float> gap = run.GhostGap()) {
    const int metres = Trunc(*gap);
    gui.Label(R(L, 0.135f * H, 0.5f * H, 0.07f * H),
              texts.ghost + (metres > 0 ? "+" : "") + std::to_string(metres) + texts.metres,
              skin.GetStyle("Speedometr"));
  }
  if (commands.UpdateEarnings())
    gui.Label(CaptionRect(C, H), run.moneyCaption(), skin.GetStyle("SchetBonus"));
  const int m = run.moneyEarned();
  gui.Label(MoneyRect(m, C, H), " $ " + std::to_string(m), skin.GetStyle("Money"));
  if (gui.Button(R(W + L - kCameraButtonLeft * H, 0.02f * H, 0.13f * H, 0.13f * H), " ",
                 skin.GetStyle("Camera")))
    commands.Cam();
  if (gui.Button(R(W + L - 0.172f * H, 0.02f * H, 0.13f * H, 0.13f * H), " ", skin.GetStyle("Pause")))
    commands.PauseRun();
}

void RunScreens::PausePage(GuiContext& gui) {
  const LevelTexts& texts = run.levelTexts();
  GuiSkin& skin = *PauseSkin;
  const float H = static_cast<float>(area.ScreenHeight);
  const float x = static_cast<float>(area.ScreenWidth) * 0.5f + static_cast<float>(area.AreaLeft) - 0.35f * H;
  const float w = 0.7f * H, h = 0.107f * H;
  const GuiStyle& button = skin.GetStyle("PauseButton");
  // The title ends above the first button.
  gui.Label(R(x, 0.215f * H, w, h), texts.pauseTitle, skin.GetStyle("namePAUSE"));
  if (gui.Button(R(x, 0.328f * H, w, h), texts.resumeLabel, button)) commands.ResumeRun();
  if (gui.Button(R(x, 0.445f * H, w, h), texts.Setting, button)) settingsOpen = true;
  if (gui.Button(R(x, 0.566f * H, w, h), texts.Garage, button)) commands.ExitToGarage();
}

void RunScreens::SettingsPage(GuiContext& gui) {
  const LevelTexts& texts = run.levelTexts();
  LevelSettings chosen = run.state().levelSettings;
  GuiSkin& skin = *PauseSkin;
  const float H = static_cast<float>(area.ScreenHeight);
  const float C = static_cast<float>(area.ScreenWidth) * 0.5f + static_cast<float>(area.AreaLeft);
  const GuiStyle& choice = skin.GetStyle("SettingButton");
  // Everything under the tilt row is as it was, that row lower.
  auto below = [H](float y) { return (y + kTiltRowHeight) * H; };
  gui.Box(R(C - 0.35f * H, 0.181f * H, 0.7f * H, 0.64f * H + kTiltRowHeight * H), " ",
          skin.GetStyle("NastroFon"));
  gui.Label(R(C - 0.35f * H, 0.176f * H, 0.7f * H, 0.05f * H), texts.Control, skin.label);
  chosen.tiltSteering = gui.Toolbar(R(C - 0.335f * H, 0.232f * H, 0.67f * H, 0.058f * H), chosen.tiltSteering,
                                    {texts.controlTypes.begin(), texts.controlTypes.end()}, choice);
  gui.Label(R(C - 0.35f * H, 0.296f * H, 0.7f * H, 0.05f * H), texts.Sensitivity, skin.label);
  chosen.steerSensitivity =
      gui.HorizontalSlider(R(C - 0.335f * H, 0.353f * H, 0.67f * H, 0.052f * H), chosen.steerSensitivity,
                           LevelSettings::kLeastSensitive, LevelSettings::kMostSensitive,
                           skin.GetStyle("SensitivityFon"), skin.GetStyle("SensitivityThumb"));
  const bool calibrate = TiltRow(gui, chosen);
  gui.Label(R(C - 0.35f * H, below(0.416f), 0.7f * H, 0.05f * H), texts.options, skin.label);
  chosen.turnSignalsOn = gui.Toggle(R(C - 0.32f * H, below(0.475f), 0.3f * H, 0.052f * H),
                                    chosen.turnSignalsOn, texts.turnSignalsLabel, skin.toggle);
  chosen.handbrakeButtonOn = gui.Toggle(R(C + 0.02f * H, below(0.475f), 0.3f * H, 0.052f * H),
                                        chosen.handbrakeButtonOn, texts.handbrake, skin.toggle);
  chosen.cameraSwayOn = gui.Toggle(R(C - 0.32f * H, below(0.581f), 0.3f * H, 0.052f * H), chosen.cameraSwayOn,
                                   texts.cameraSwayLabel, skin.toggle);
  chosen.launchTimerOn = gui.Toggle(R(C + 0.02f * H, below(0.581f), 0.3f * H, 0.052f * H),
                                    chosen.launchTimerOn, texts.launchTimer, skin.toggle);
  gui.Label(R(C - 0.35f * H, below(0.641f), 0.7f * H, 0.05f * H), texts.Turns, skin.label);
  chosen.roadTurns = gui.Toolbar(R(C - 0.335f * H, below(0.698f), 0.67f * H, 0.058f * H), chosen.roadTurns,
                                 {texts.turns.begin(), texts.turns.end()}, choice);
  if (gui.Button(R(C - 0.05f * H, below(0.776f), 0.1f * H, 0.039f * H), texts.ok, skin.GetStyle("ok")))
    settingsOpen = false;
  // The choices take effect at once: the touch controls, the car, the road, the cameras and the
  // timer read the run's settings whenever they need them.
  chosen.TakeToggles();
  commands.ChangeSettings(chosen);
  // After the page's choices, which would otherwise put back the pose from before the press.
  if (calibrate) commands.CalibrateTilt();
}

bool RunScreens::TiltRow(GuiContext& gui, LevelSettings& chosen) {
  const LevelTexts& texts = run.levelTexts();
  GuiSkin& skin = *PauseSkin;
  const float H = static_cast<float>(area.ScreenHeight);
  const float C = static_cast<float>(area.ScreenWidth) * 0.5f + static_cast<float>(area.AreaLeft);
  gui.Label(R(C - 0.35f * H, 0.416f * H, 0.36f * H, 0.05f * H),
            texts.tiltDeadZone + ": " + std::to_string(chosen.tiltDeadZone) + "°", skin.label);
  GuiStyle track = skin.GetStyle("SensitivityFon");
  track.fixedWidth = kDeadZoneTrackWidth * H;
  const float zone = gui.HorizontalSlider(
      R(C - 0.335f * H, 0.473f * H, kDeadZoneTrackWidth * H, kSliderSize * H),
      static_cast<float>(chosen.tiltDeadZone), static_cast<float>(keys::kTiltDeadZones.first),
      static_cast<float>(keys::kTiltDeadZones.last), track, skin.GetStyle("SensitivityThumb"));
  chosen.tiltDeadZone = static_cast<int>(std::lround(zone));
  return gui.Button(R(C + 0.03f * H, 0.44f * H, 0.305f * H, 0.085f * H), texts.calibrate,
                    skin.GetStyle("SettingButton"));
}

void RunScreens::GameOverScreen(GuiContext& gui) {
  const LevelTexts& texts = run.levelTexts();
  GuiSkin& skin = *PauseSkin;
  const float H = static_cast<float>(area.ScreenHeight);
  const float C = static_cast<float>(area.ScreenWidth) * 0.5f + static_cast<float>(area.AreaLeft);
  const GuiStyle& line = skin.GetStyle("km");
  const GuiStyle& button = skin.GetStyle("StolkButton");
  // A bonus run whose time ran out says so, and what its passengers paid.
  const bool timeUp = run.timeUp();
  const float top = kGameOverTop * H;
  gui.Box(R(C - 0.275f * H, top, 0.55f * H, 0.4f * H), timeUp ? texts.timeUp : texts.gameOver,
          skin.GetStyle("GameOverFon"));
  gui.Label(R(C - 0.22f * H, top + 0.06f * H, 0.6f * H, 0.12f * H),
            timeUp ? texts.faresLabel + "$" + std::to_string(run.faresCollected())
                   : texts.earnedLabel + "$" + std::to_string(run.moneyEarned()),
            line);
  gui.Label(R(C - 0.22f * H, top + 0.14f * H, 0.6f * H, 0.12f * H),
            texts.Passed + ShortFloat(PassedDistance(run.distance())) + " " + texts.Km, line);
  gui.Label(R(C - 0.22f * H, top + 0.22f * H, 0.6f * H, 0.12f * H),
            "XP: " + ShortFloat(RunXp(run.TrafficDensity(), run.distance())), line);
  if (gui.Button(R(C - 0.268f * H, top + 0.334f * H, 0.265f * H, 0.058f * H), texts.backToGarageLabel,
                 button))
    commands.ExitToGarage();
  if (gui.Button(R(C + 0.003f * H, top + 0.334f * H, 0.265f * H, 0.058f * H), texts.Anew, button))
    commands.RestartLevel();
  chart.Draw(gui, area, button, texts.Km);
}

void RunScreens::Flash(GuiContext& gui, float strength) {
  GuiStyle flash;
  flash.normal.background = Color(1.0f, 1.0f, 1.0f, kFlashOpacity * strength);
  gui.Box(R(0.0f, 0.0f, static_cast<float>(area.WindowWidth), static_cast<float>(area.ScreenHeight)), "",
          flash);
}

void RunScreens::ShadowedLine(GuiContext& gui, const Rect& r, const std::string& text) {
  // The first copy, a pixel lower and to the right, is the shadow.
  gui.Label(Rect{r.min + Vec2(1.0f), r.max + Vec2(1.0f)}, text, PauseSkin->textArea);
  gui.Label(r, text, PauseSkin->textField);
}

void RunScreens::Countdown(GuiContext& gui) {
  const std::string text = CountdownText(run.TimeLeft());
  if (!text.empty()) {
    const Rect r = CountdownRect(area);
    ShadowedLine(gui, r, text);
    // Under it, how far the next passengers wait.
    const float next = run.NextPassengers();
    if (next >= 0.0f) {
      const Vec2 below(0.0f, kPassengersLineGap * static_cast<float>(area.ScreenHeight));
      ShadowedLine(gui, Rect{r.min + below, r.max + below},
                   run.levelTexts().nextPassengers + std::to_string(Trunc(next)) + run.levelTexts().metres);
    }
  }
}

}  // namespace rv
