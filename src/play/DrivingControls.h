#pragma once
// The on-screen controls of a level, on the level's widget canvas: five driving buttons, three
// turn-signal buttons, the ABS and ESP lamps, the sequential gear lever of the manual gearbox and
// an optional frame-rate read-out. It follows the run state and the in-level settings of the run
// controller; every frame it writes the held buttons and the blinking lamps into the car, shifts
// through the drivetrain and switches the turn-signal tick. The layout follows the screen size and
// the side of the car the driver sits on.
#include <array>
#include <vector>

#include "persistence/HudLook.h"
#include "persistence/LevelSettings.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "ui/LayoutArea.h"

namespace rv {

class Button;
class CarController;
class Drivetrain;
class Image;
class Slider;
class SoundController;
class Text;
class Widget;
struct RunState;

class DrivingControls : public Component {
 public:
  // Layout, as fractions of the screen height h and width w, px.
  static constexpr float kSideAreaPerHeight = 0.65f;  // LeftRect, RightRect
  static constexpr float kSideGapPerWidth = 0.325f;   // with the side areas, what the thumbs leave
  static constexpr float kLeverPerHeight = 0.08f;     // Knob's height
  static constexpr float kGearFontPerHeight = 0.038f;
  static constexpr float kLampFontPerHeight = 0.034f;
  static constexpr float kGearLinePerHeight = kGearFontPerHeight * 1.6f;  // the gear's line over the lever
  // The HUD's top line (speed, money, camera and pause) ends this far down, of the height at 100 %.
  static constexpr float kHudTopLine = 0.143f;
  static constexpr float kRowGap = 0.015f;  // of the height, around the crowded layout's row
  static constexpr int kFpsFontDivisor = 20;
  static constexpr float kFpsDetailFontDivisor = 38.57f;
  // Right-hand drive: signals, lamps and lever move across, by fractions of the play area.
  static constexpr float kRhdSignalsX = 0.825f;
  static constexpr float kRhdSignalsY = 1.5f;  // px
  static constexpr float kRhdLampsX = 0.828f;
  static constexpr float kRhdLeverX = -0.887f;
  // Tilt steering moves the brake and the handbrake to where the thumbs are free.
  static constexpr float kTiltHandBrakeGap = -1.3f;
  static constexpr float kTiltHandBrakeX = -0.578f;
  static constexpr float kTiltBrakeGap = -1.6f;
  static constexpr float kTiltBrakeX = -0.8f;
  // Turn signals blink: off for half the period, then on.
  static constexpr float kBlinkHalfPeriod = 0.325f;  // s of real time
  // Gear lever: a slider -1..1, pushed past a tenth of its travel it runs by itself.
  static constexpr float kLeverStep = 0.1f;  // per frame
  static constexpr float kLeverShift = 0.9f;
  static constexpr double kAbsLampSlip = -0.01;  // slip below which the ABS lamp lights under braking
  static constexpr int kFpsSamples = 60;
  static constexpr float kFpsMax = 1.0e6f;
  static constexpr int kFpsInitial = 60;
  static constexpr float kFpsRefresh = 0.5f;  // s of fixed steps between FPS texts
  // UITurnSignal.
  static constexpr int kSignalLeft = 1;
  static constexpr int kSignalHazard = 2;
  static constexpr int kSignalRight = 3;

  static constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
  static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

  struct rectUI {
    Image* BlackFieldLeft = nullptr;
    Image* BlackFieldRight = nullptr;
    Widget* RectPosition = nullptr;
    Widget* LeftRect = nullptr;
    Widget* RightRect = nullptr;
  };
  struct TurnSignalPad {
    Button* ArrowL = nullptr;
    Button* HazardButton = nullptr;
    Button* ArrowR = nullptr;
  };
  struct AidLamps {
    Image* ESP = nullptr;
    Image* ABS = nullptr;
    Text* ESPText = nullptr;  // the lamps' names
    Text* ABSText = nullptr;
  };
  struct GearLever {
    Slider* LeverSlider = nullptr;
    Image* Knob = nullptr;
    Image* Background = nullptr;
    Text* Gear = nullptr;
  };
  // The marks that tell a lit signal or lamp without its colour, shown with the colour-vision marks.
  struct LitMarks {
    Image* ArrowL = nullptr;
    Image* HazardButton = nullptr;
    Image* ArrowR = nullptr;
    Image* ESP = nullptr;
    Image* ABS = nullptr;
  };
  struct FpsReadout {
    Text* FPS = nullptr;
    Text* Medium = nullptr;
    Text* MaxFPS = nullptr;
    Text* MinFPS = nullptr;
  };

  rectUI RectUI;
  TurnSignalPad TurnSignalButtons;
  AidLamps Stability;
  LitMarks Lit;
  GearLever GearStick;
  Button* Left = nullptr;
  Button* Right = nullptr;
  Button* HandBrake = nullptr;
  Button* Brake = nullptr;
  Button* Accel = nullptr;
  FpsReadout Fps;
  bool frame = false;  // show the frame-rate read-out

  // Bound to the buttons: press and release of the driving buttons, clicks of the signals.
  void UILeft(bool press);
  void UIRight(bool press);
  void UIHandBrake(bool press);
  void UIBrake(bool press);
  void UIAccel(bool press);
  void UITurnSignal(int signal);

  void Start() override;
  void Update() override;
  void RectSize();
  // What the controls follow: the run's state and settings once the car is found; until then a
  // running run with the stored settings.
  bool running() const;
  const LevelSettings& settings() const;
  // How the run's HUD looks; as the default until the car is found.
  HudLook look() const;

  // Read by tests and the scripted drivers.
  bool RightHandDrive = false;
  LayoutArea area;          // the play area of the last layout
  float TimerColor = 0.0f;  // s of real time at which the blink's off phase ends
  bool signalLeft = false;  // the driver's signal choice; both: hazard
  bool signalRight = false;
  int esp = 0;
  float brake = 0.0f;
  float AllWheelsSlipRatio = 0.0f;
  float stabilityLampUntil = 0.0f;
  int gearboxMode = 0;
  float leverStep = kLeverStep;
  float fps = 0.0f;
  float frames = 0.0f;
  std::array<int, kFpsSamples> fpsSamples;
  int i = 0;
  int mediumFps = 0, maxFps = 0, minFps = 0;

 private:
  void FindCar();
  void TurnSignals();
  void Lamps();
  void Buttons();
  void PlaceButtons();
  void GearLever();
  void FrameRate();
  void Marks();
  // Past HudLook::kMostForOneColumn: the signals and lamps in one row under the HUD's top line, the
  // lever over the handbrake under them.
  void PlaceInARow(float scale);
  // Tilt steering's place for `b`, `shift` px from its own at the usual size.
  void PlaceForTilt(Button* b, float shift, float scale);
  // The driving buttons, signals, lamps and lever at the HUD's size, from where they were built.
  void ScaleControls(float scale);
  bool layoutRightHandDrive_ = false;  // RightHandDrive when the layout was last made
  HudLook layoutLook_;                 // the look the layout was last made for
  // Where a control was built, which its size at any scale starts from.
  struct Built {
    Widget* widget;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 anchoredPosition;
  };
  std::vector<Built> built_;

  LevelSettings stored_;  // the settings the controls use before the car is found
  const RunState* run = nullptr;
  CarController* Car = nullptr;
  Drivetrain* drivetrain = nullptr;
  SoundController* sound = nullptr;
};

}  // namespace rv
