#include "play/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/SoundController.h"
#include "vehicle/Tags.h"

namespace rv {

namespace {
void Show(Widget* w, bool shown) {
  if (w) w->SetShown(shown);
}
void Place(Widget* w, float x, float y) {
  if (w) w->anchoredPosition = Vec2(x, y);
}
void Width(Widget* w, float width) {
  if (w) w->sizeDelta.x = width;
}
void Tint(Image* image, const Color& c) {
  if (image) image->color = c;
}
void Interactable(Button* b, bool on) {
  if (b) b->interactable = on;
}
// A frame rate as a whole number; a frame too short to time reads as the largest rate shown.
int Truncate(float fps) { return static_cast<int>(std::min(fps, DrivingControls::kFpsMax)); }

// " 3D 70%" while the frame-rate governor draws the 3D view smaller; nothing at full size.
std::string ViewResolution(const Device& device) {
  if (device.renderScale() >= 1.0f) return {};
  return " 3D " + std::to_string(static_cast<int>(std::lround(device.renderScale() * 100.0f))) + "%";
}
}  // namespace

void DrivingControls::UILeft(bool press) {
  if (Car) Car->steerInputL = press;
}
void DrivingControls::UIRight(bool press) {
  if (Car) Car->steerInputR = press;
}
void DrivingControls::UIHandBrake(bool press) {
  if (Car) Car->handbrakeUI = press;
}
void DrivingControls::UIBrake(bool press) {
  if (Car) Car->brakeUI = press;
}
void DrivingControls::UIAccel(bool press) {
  if (Car) Car->accelUI = press;
}

void DrivingControls::UITurnSignal(int signal) {
  if (!Car) return;
  switch (signal) {
    case kSignalLeft:
      signalRight = false;
      signalLeft = !signalLeft;
      break;
    case kSignalRight:
      signalLeft = false;
      signalRight = !signalRight;
      break;
    case kSignalHazard: {
      const bool both = signalLeft && signalRight;
      signalLeft = signalRight = !both;
      break;
    }
    default:
      break;
  }
}

void DrivingControls::Start() {
  esp = keys::ReadChoice(store(), keys::kESP, keys::kAidLevels);
  gearboxMode = keys::ReadChoice(store(), keys::kGearbox, keys::kGearboxModes);
  stored_.tiltSteering = keys::Read(store(), keys::kTiltSteering);
  stored_.turnSignals = keys::Read(store(), keys::kTurnSignals);
  stored_.handbrakeButton = keys::Read(store(), keys::kHandbrakeButton);
  fpsSamples.fill(kFpsInitial);
  RectSize();
  if (frame) {
    Show(Fps.FPS, true);
    Show(Fps.Medium, true);
    Show(Fps.MaxFPS, true);
    Show(Fps.MinFPS, true);
  }
}

void DrivingControls::RectSize() {
  const int h = engine().device().screenHeight();
  const int w = engine().device().screenWidth();
  area = LayoutArea::Of(w, h);
  layoutRightHandDrive_ = RightHandDrive;
  const float H = float(h);
  // The canvas takes the unrounded widths; the area holds the rounded one.
  if (H * LayoutArea::kMaxAspect <= float(w)) {
    Width(RectUI.RectPosition, H * LayoutArea::kMaxAspect);
    Show(RectUI.BlackFieldLeft, true);
    Show(RectUI.BlackFieldRight, true);
    Width(RectUI.BlackFieldLeft, (float(w) - LayoutArea::kMaxAspect * H) * 0.5f);
    Width(RectUI.BlackFieldRight, (float(w) - LayoutArea::kMaxAspect * H) * 0.5f);
  } else {
    Width(RectUI.RectPosition, float(w));
    Show(RectUI.BlackFieldLeft, false);
    Show(RectUI.BlackFieldRight, false);
  }
  Width(RectUI.LeftRect, H * kSideAreaPerHeight);
  Width(RectUI.RightRect, H * kSideAreaPerHeight);
  if (GearStick.Knob) GearStick.Knob->sizeDelta.y = float(area.ScreenHeight) * kLeverPerHeight;
  if (GearStick.Gear)
    GearStick.Gear->fontSize = static_cast<int>(float(area.ScreenHeight) * kGearFontPerHeight);
  if (RightHandDrive) {
    const float W = float(area.ScreenWidth);
    const float d = (W * kSideGapPerWidth - H * kSideAreaPerHeight) * 0.5f;
    Place(TurnSignalButtons.ArrowL, d + W * kRhdSignalsX, kRhdSignalsY);
    Place(TurnSignalButtons.HazardButton, d + W * kRhdSignalsX, kRhdSignalsY);
    Place(TurnSignalButtons.ArrowR, d + W * kRhdSignalsX, kRhdSignalsY);
    Place(Stability.ESP, d + W * kRhdLampsX, 0.0f);
    Place(Stability.ABS, d + W * kRhdLampsX, 0.0f);
    Place(GearStick.LeverSlider, W * kRhdLeverX - d, 0.0f);
  }
  if (Fps.FPS) Fps.FPS->fontSize = area.ScreenHeight / kFpsFontDivisor;
  for (Text* t : {Fps.Medium, Fps.MaxFPS, Fps.MinFPS})
    if (t) t->fontSize = static_cast<int>(float(area.ScreenHeight) / kFpsDetailFontDivisor);
}

void DrivingControls::Update() {
  const Device& device = engine().device();
  // The layout is redone once the car says which side its driver sits on, as well as on a new
  // screen size: otherwise a right-hand-drive car would keep the left-hand layout until a resize.
  if (area.Differs(device.screenWidth(), device.screenHeight()) || RightHandDrive != layoutRightHandDrive_)
    RectSize();
  FindCar();
  if (Car) {
    RightHandDrive = Car->RightHandDrive;
    brake = Car->brake;
    AllWheelsSlipRatio = Car->AllWheelsSlipRatio;
    stabilityLampUntil = Car->stabilityLampUntil;
  }
  TurnSignals();
  Lamps();
  Buttons();
  PlaceButtons();
  GearLever();
  FrameRate();
}

bool DrivingControls::running() const { return !run || run->runState == RunState::kRunning; }

const LevelSettings& DrivingControls::settings() const { return run ? run->levelSettings : stored_; }

void DrivingControls::FindCar() {
  if (run && Car && drivetrain && sound) return;
  GameObject* player = scene().FindWithTag(kPlayerTag);
  if (!player) return;
  if (!run) run = player->GetComponent<RunState>();
  if (!Car) Car = player->GetComponent<CarController>();
  if (!drivetrain) drivetrain = player->GetComponent<Drivetrain>();
  if (!sound) sound = player->GetComponent<SoundController>();
}

void DrivingControls::TurnSignals() {
  const bool usable = running() && settings().turnSignals == 1;
  Interactable(TurnSignalButtons.ArrowL, usable);
  Interactable(TurnSignalButtons.HazardButton, usable);
  Interactable(TurnSignalButtons.ArrowR, usable);
  if (!usable) {
    if (sound) sound->turnSignalOn = false;
    if (Car) Car->signalLeft = Car->signalRight = false;
    return;
  }
  const float now = time().realtimeSinceStartup;
  if (now > TimerColor && now <= TimerColor + kBlinkHalfPeriod) {
    Tint(TurnSignalButtons.ArrowL, signalLeft ? kGreen : kWhite);
    Tint(TurnSignalButtons.ArrowR, signalRight ? kGreen : kWhite);
    Tint(TurnSignalButtons.HazardButton, signalLeft && signalRight ? kYellow : kWhite);
    if (Car) {
      Car->signalLeft = signalLeft;
      Car->signalRight = signalRight;
    }
  }
  if (now > TimerColor + kBlinkHalfPeriod) {
    Tint(TurnSignalButtons.ArrowL, kWhite);
    Tint(TurnSignalButtons.ArrowR, kWhite);
    Tint(TurnSignalButtons.HazardButton, kWhite);
    if (Car) Car->signalLeft = Car->signalRight = false;
    TimerColor = now + kBlinkHalfPeriod;
  }
  if (sound) sound->turnSignalOn = signalLeft || signalRight;
}

void DrivingControls::Lamps() {
  const bool running = this->running();
  Show(Stability.ABS, running && esp >= CarController::kAntiLock);
  Tint(Stability.ABS, brake != 0.0f && double(AllWheelsSlipRatio) < kAbsLampSlip ? kRed : kWhite);
  Show(Stability.ESP, running && esp == CarController::kAllAids);
  Tint(Stability.ESP, stabilityLampUntil > 0.0f ? kGreen : kWhite);
}

void DrivingControls::Buttons() {
  const bool running = this->running();
  const bool buttonSteering = settings().tiltSteering == 0;
  Interactable(Left, running && buttonSteering);
  Interactable(Right, running && buttonSteering);
  Interactable(HandBrake, running && settings().handbrakeButton == 1);
  Interactable(Brake, running);
  Interactable(Accel, running);
  // Tilt steering has no arrows to show: the brake takes their place.
  Show(Left, buttonSteering);
  Show(Right, buttonSteering);
}

void DrivingControls::PlaceButtons() {
  const float W = float(area.ScreenWidth);
  const float H = float(area.ScreenHeight);
  const float gap = W * kSideGapPerWidth - H * kSideAreaPerHeight;
  if (settings().tiltSteering != 0) {
    Place(HandBrake, gap * kTiltHandBrakeGap + W * kTiltHandBrakeX, 0.0f);
    Place(Brake, gap / kTiltBrakeGap + W * kTiltBrakeX, 0.0f);
  } else {
    Place(HandBrake, 0.0f, 0.0f);
    Place(Brake, 0.0f, 0.0f);
  }
}

void DrivingControls::GearLever() {
  const bool shown = running() && gearboxMode == Drivetrain::kManual;
  Show(GearStick.LeverSlider, shown);
  Show(GearStick.Knob, shown);
  Show(GearStick.Background, shown);
  Show(GearStick.Gear, shown);
  if (!shown || !drivetrain) return;
  if (GearStick.Gear) {
    const int gear = drivetrain->gear;
    GearStick.Gear->text = gear >= 2                          ? std::to_string(gear - 1)
                           : gear == Drivetrain::kNeutralGear ? "N"
                                                              : "R";
  }
  Slider* lever = GearStick.LeverSlider;
  if (!lever) return;
  if (lever->value() >= kLeverStep && lever->value() <= 1.0f) lever->SetValue(lever->value() + leverStep);
  if (lever->value() > kLeverShift) {
    drivetrain->GearUp();
    leverStep = -kLeverStep;
  }
  if (lever->value() > -kLeverStep && lever->value() < kLeverStep) {
    lever->SetValue(0.0f);
    leverStep = kLeverStep;
  }
  if (lever->value() >= -1.0f && lever->value() <= -kLeverStep) lever->SetValue(lever->value() - leverStep);
  if (lever->value() < -kLeverShift) {
    drivetrain->GearDown();
    leverStep = -kLeverStep;
  }
}

void DrivingControls::FrameRate() {
  if (!frame || !running()) return;
  const float dt = time().unscaledDeltaTime;
  fps = dt > 0.0f ? 1.0f / dt : 0.0f;
  if (i < kFpsSamples) {
    fpsSamples[size_t(i)] = Truncate(fps);
    i += 1;
  } else {
    i = 0;
  }
  mediumFps = std::accumulate(fpsSamples.begin(), fpsSamples.end(), 0) / kFpsSamples;
  maxFps = *std::max_element(fpsSamples.begin(), fpsSamples.end());
  minFps = *std::min_element(fpsSamples.begin(), fpsSamples.end());
  if (frames > 0.0f) {
    frames -= time().fixedDeltaTime;
  } else {
    if (Fps.FPS) Fps.FPS->text = "FPS " + std::to_string(Truncate(fps)) + ViewResolution(engine().device());
    frames = kFpsRefresh;
  }
  if (Fps.Medium) Fps.Medium->text = "Medium " + std::to_string(mediumFps);
  if (Fps.MaxFPS) Fps.MaxFPS->text = "MaxFPS " + std::to_string(maxFps);
  if (Fps.MinFPS) Fps.MinFPS->text = "MinFPS " + std::to_string(minFps);
}

}  // namespace rv
