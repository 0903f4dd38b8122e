#include "play/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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
  layoutLook_ = look();
  area = LayoutArea::Of(w, h, layoutLook_.SafeMargin(w));
  layoutRightHandDrive_ = RightHandDrive;
  const float H = float(h);
  const float s = layoutLook_.ScaleIn(area.ScreenWidth, area.ScreenHeight);
  // The play area loses the safe margin at each side that its black bars do not already keep.
  const float inset = float(LayoutArea::Of(w, h).ScreenWidth - area.ScreenWidth) * 0.5f;
  // The canvas takes the unrounded widths; the area holds the rounded one.
  if (H * LayoutArea::kMaxAspect <= float(w)) {
    Width(RectUI.RectPosition, H * LayoutArea::kMaxAspect - 2.0f * inset);
    Show(RectUI.BlackFieldLeft, true);
    Show(RectUI.BlackFieldRight, true);
    Width(RectUI.BlackFieldLeft, (float(w) - LayoutArea::kMaxAspect * H) * 0.5f);
    Width(RectUI.BlackFieldRight, (float(w) - LayoutArea::kMaxAspect * H) * 0.5f);
  } else {
    Width(RectUI.RectPosition, float(w) - 2.0f * inset);
    Show(RectUI.BlackFieldLeft, false);
    Show(RectUI.BlackFieldRight, false);
  }
  Width(RectUI.LeftRect, H * kSideAreaPerHeight * s);
  Width(RectUI.RightRect, H * kSideAreaPerHeight * s);
  ScaleControls(s);
  for (Text* t : {Stability.ESPText, Stability.ABSText})
    if (t) t->fontSize = static_cast<int>(float(area.ScreenHeight) * kLampFontPerHeight * s);
  if (GearStick.Knob) GearStick.Knob->sizeDelta.y = float(area.ScreenHeight) * kLeverPerHeight * s;
  if (GearStick.Gear) {
    GearStick.Gear->fontSize = static_cast<int>(float(area.ScreenHeight) * kGearFontPerHeight * s);
    GearStick.Gear->sizeDelta.y = float(area.ScreenHeight) * kGearLinePerHeight * s;
  }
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

void DrivingControls::ScaleControls(float s) {
  if (built_.empty())
    for (Widget* w : std::initializer_list<Widget*>{
             Left, Right, HandBrake, Brake, Accel, TurnSignalButtons.ArrowL, TurnSignalButtons.HazardButton,
             TurnSignalButtons.ArrowR, Stability.ESP, Stability.ABS, GearStick.LeverSlider})
      if (w) built_.push_back({w, w->anchorMin, w->anchorMax, w->anchoredPosition});
  for (const Built& b : built_) {
    Widget* w = b.widget;
    // The driving buttons stand on the bottom edge and grow up from it; the signals, lamps and
    // lever hang nearer the top and grow down from it, so both keep clear of the edge they are near.
    if (b.anchorMin.y + b.anchorMax.y < 1.0f) {
      w->anchorMax.y = b.anchorMin.y + (b.anchorMax.y - b.anchorMin.y) * s;
    } else {
      w->anchorMin.y = 1.0f - (1.0f - b.anchorMin.y) * s;
      w->anchorMax.y = 1.0f - (1.0f - b.anchorMax.y) * s;
    }
    w->anchoredPosition = b.anchoredPosition * s;
  }
  if (HudLook::Crowded(s)) PlaceInARow(s);
  // The gear over the lever stays under the HUD's top line, whose money widens with its digits.
  if (Slider* lever = GearStick.LeverSlider)
    lever->anchorMax.y =
        std::min(lever->anchorMax.y, 1.0f - (kHudTopLine + kGearLinePerHeight + kRowGap) * s);
}

void DrivingControls::PlaceInARow(float s) {
  const float H = float(area.ScreenHeight);
  // Heights down from the top, as shares of the screen's height.
  const float top = (kHudTopLine + kRowGap) * s;
  auto hang = [top](Widget* w, float height) {
    if (!w) return;
    const float middle = top + height * 0.5f;
    const float own = w->anchorMax.y - w->anchorMin.y;
    w->anchorMax.y = 1.0f - middle + own * 0.5f;
    w->anchorMin.y = 1.0f - middle - own * 0.5f;
  };
  Button* signals[] = {TurnSignalButtons.ArrowL, TurnSignalButtons.HazardButton, TurnSignalButtons.ArrowR};
  Image* lamps[] = {Stability.ESP, Stability.ABS};
  if (!signals[0] || !lamps[0]) return;
  const float rowHeight = signals[0]->anchorMax.y - signals[0]->anchorMin.y;
  // The signals from the left edge, side by side by their pivots, then the lamps.
  const float signalWidth = rowHeight * signals[0]->aspectRatio;
  const float signalsAt = (signals[0]->pivot.x * signalWidth + kRowGap * s) * H;
  const float signalsEnd = signalsAt + (1.0f - signals[2]->pivot.x) * signalWidth * H;
  const float lampWidth = (lamps[0]->anchorMax.y - lamps[0]->anchorMin.y) * lamps[0]->aspectRatio * H;
  const float lampsAt = signalsEnd + kRowGap * s * H + lamps[0]->pivot.x * lampWidth;
  for (Button* b : signals) {
    hang(b, rowHeight);
    Place(b, signalsAt, 0.0f);
  }
  for (Image* lamp : lamps) {
    hang(lamp, rowHeight);
    Place(lamp, lampsAt, 0.0f);
  }
  // The lever over the handbrake, between the row and the pedals.
  Slider* lever = GearStick.LeverSlider;
  if (!lever || !HandBrake || !Brake) return;
  const float label = kGearLinePerHeight * s;
  const float pedals = std::max(HandBrake->anchorMax.y, Brake->anchorMax.y);
  lever->anchorMax.y = 1.0f - (top + rowHeight + label + kRowGap * s);
  lever->anchorMin.y = pedals + kRowGap * s;
  Place(lever, -H * kSideAreaPerHeight * s * (1.0f - HandBrake->anchorMin.x), 0.0f);
}

void DrivingControls::Update() {
  const Device& device = engine().device();
  // The layout is redone once the car says which side its driver sits on and how its run's HUD
  // looks, as well as on a new screen size: otherwise a right-hand-drive car would keep the
  // left-hand layout until a resize.
  FindCar();
  if (area.Differs(device.screenWidth(), device.screenHeight()) || RightHandDrive != layoutRightHandDrive_ ||
      look() != layoutLook_)
    RectSize();
  if (Car) {
    RightHandDrive = Car->RightHandDrive;
    brake = Car->brake;
    AllWheelsSlipRatio = Car->AllWheelsSlipRatio;
    stabilityLampUntil = Car->stabilityLampUntil;
  }
  TurnSignals();
  Lamps();
  Marks();
  Buttons();
  PlaceButtons();
  GearLever();
  FrameRate();
}

bool DrivingControls::running() const { return !run || run->runState == RunState::kRunning; }

const LevelSettings& DrivingControls::settings() const { return run ? run->levelSettings : stored_; }

HudLook DrivingControls::look() const { return run ? run->hudLook : HudLook{}; }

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
  const float s = layoutLook_.ScaleIn(area.ScreenWidth, area.ScreenHeight);
  const float gap = W * kSideGapPerWidth - H * kSideAreaPerHeight;
  if (settings().tiltSteering != 0) {
    PlaceForTilt(HandBrake, gap * kTiltHandBrakeGap + W * kTiltHandBrakeX, s);
    PlaceForTilt(Brake, gap / kTiltBrakeGap + W * kTiltBrakeX, s);
  } else {
    Place(HandBrake, 0.0f, 0.0f);
    Place(Brake, 0.0f, 0.0f);
  }
}

void DrivingControls::PlaceForTilt(Button* b, float shift, float s) {
  if (!b) return;
  // `shift` takes the button from its place at the usual size to where the thumb is free; at another
  // size that spot is as much further from the area's left edge, and the button's own place too.
  const float side = float(area.ScreenHeight) * kSideAreaPerHeight * (1.0f - b->anchorMin.x);
  const float W = float(area.ScreenWidth);
  const float spot = (W - side + shift) * s;
  Place(b, spot - (W - side * s), 0.0f);
}

void DrivingControls::Marks() {
  const bool marked = look().colourVision;
  const std::pair<Image*, Image*> marks[] = {{TurnSignalButtons.ArrowL, Lit.ArrowL},
                                             {TurnSignalButtons.HazardButton, Lit.HazardButton},
                                             {TurnSignalButtons.ArrowR, Lit.ArrowR},
                                             {Stability.ESP, Lit.ESP},
                                             {Stability.ABS, Lit.ABS}};
  // Every signal and lamp is white until it lights.
  for (const auto& [lamp, mark] : marks) Show(mark, marked && lamp && lamp->color != kWhite);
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
