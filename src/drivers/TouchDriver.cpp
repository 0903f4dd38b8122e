#include "drivers/TouchDriver.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/DrivingControls.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Tags.h"

namespace rv::drivers {

namespace {
// The turn signals: on, then the hazard lights, each for a while, then off.
struct SignalTap {
  float at;  // s after the controls appeared
  int button;
};
constexpr SignalTap kSignalTaps[] = {{2.0f, DrivingControls::kSignalLeft},
                                     {12.0f, DrivingControls::kSignalLeft},
                                     {20.0f, DrivingControls::kSignalHazard},
                                     {30.0f, DrivingControls::kSignalHazard}};
constexpr float kLeverPush = 0.35f;  // of the lever's height, upwards from its middle

const Widget* SignalButton(const DrivingControls& ui, int button) {
  if (button == DrivingControls::kSignalLeft) return ui.TurnSignalButtons.ArrowL;
  if (button == DrivingControls::kSignalRight) return ui.TurnSignalButtons.ArrowR;
  return ui.TurnSignalButtons.HazardButton;
}
}  // namespace

TouchDriver::TouchDriver(bool rightHand, bool frameRate) : rightHand_(rightHand), frameRate_(frameRate) {
  for (const SignalTap& tap : kSignalTaps)
    signals_.Add({"tap a turn signal", [this, tap](Engine& e) {
                    if (signalTap_.started()) return signalTap_.Continue(Fingertip(kSignalFinger));
                    if (e.time().realtimeSinceStartup - startedAt_ < tap.at) return false;
                    const Widget* button = SignalButton(*ui_, tap.button);
                    return !button || signalTap_.Tap(Fingertip(kSignalFinger), button->rect().center());
                  }});
}

bool TouchDriver::Press(Finger finger, const Vec2& at) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end() && it->second.phase != Touch::Phase::Ended) return false;
  fingers_[finger] = Held{at, Touch::Phase::Began};
  ++presses_[finger];
  return true;
}

void TouchDriver::Hold(Finger finger, const Widget* w, bool down) {
  auto it = fingers_.find(finger);
  if (down && w) {
    if (!Press(finger, w->rect().center())) it->second.phase = Touch::Phase::Stationary;
  } else if (it != fingers_.end()) {
    it->second.phase = Touch::Phase::Ended;
  }
}

PointerTap::Finger TouchDriver::Fingertip(Finger finger) {
  return [this, finger](const Vec2& at, bool down) {
    auto it = fingers_.find(finger);
    if (!down) {
      if (it != fingers_.end()) it->second.phase = Touch::Phase::Ended;
    } else if (!Press(finger, at)) {
      it->second = Held{at, Touch::Phase::Moved};
    }
  };
}

void TouchDriver::SendTouches(Input& in) {
  std::vector<Touch> touches;
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    touches.push_back(Touch{it->first, it->second.position, it->second.phase});
    if (it->second.phase == Touch::Phase::Ended) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  in.SetTouches(std::move(touches));
}

void TouchDriver::Frame(Engine& engine) {
  Scene* scene = engine.scene();
  DrivingControls* ui = scene ? scene->FindObjectOfType<DrivingControls>() : nullptr;
  Input& in = engine.input();
  brain_.Frame(engine);
  const bool accelerate = in.GetKey(Key::Up);
  const bool brake = in.GetKey(Key::Down);
  const bool left = in.GetKey(Key::Left);
  const bool right = in.GetKey(Key::Right);
  brain_.Release(in);  // the keys were only the autopilot's thoughts
  if (!ui || !ui->Accel) return;
  const float now = engine.time().realtimeSinceStartup;
  if (startedAt_ < 0.0f) startedAt_ = now;

  if (GameObject* player = scene->FindWithTag(kPlayerTag)) {
    if (auto* car = player->GetComponent<CarController>(); car && rightHand_) car->RightHandDrive = true;
    if (auto* drivetrain = player->GetComponent<Drivetrain>())
      topGear_ = std::max(topGear_, drivetrain->gear - 1);
  }
  if (frameRate_ && !ui->frame) {
    ui->frame = true;
    for (Text* t : {ui->Fps.FPS, ui->Fps.Medium, ui->Fps.MaxFPS, ui->Fps.MinFPS})
      if (t) t->SetShown(true);
  }

  Hold(kAccelFinger, ui->Accel, accelerate);
  Hold(kBrakeFinger, ui->Brake, brake);
  if (ui->settings().tiltSteering == 0) {
    Hold(kLeftFinger, ui->Left, left);
    Hold(kRightFinger, ui->Right, right);
  } else {
    const float lean = right ? kTiltLean : left ? -kTiltLean : 0.0f;
    in.SetAcceleration(Vec3(lean, -std::sqrt(1.0f - lean * lean), 0.0f));
  }
  ui_ = ui;
  signals_.Frame(engine);
  ui_ = nullptr;
  Lever(*ui, engine);
  SendTouches(in);
}

void TouchDriver::Lever(const DrivingControls& ui, Engine& engine) {
  const Slider* lever = ui.GearStick.LeverSlider;
  if (ui.gearboxMode != Drivetrain::kManual || !lever || !lever->shown()) return;
  if (leverPush_.started() && !leverPush_.Continue(Fingertip(kLeverFinger))) return;
  GameObject* player = engine.scene()->FindWithTag(kPlayerTag);
  const Drivetrain* d = player ? player->GetComponent<Drivetrain>() : nullptr;
  if (!d || lever->value() != 0.0f) return;
  const bool top = d->gear + 1 >= static_cast<int>(d->gearRatios.size());
  const Rect r = lever->rect();
  if (d->gear == Drivetrain::kNeutralGear || (d->rpm > kShiftUpRpm && !top))
    leverPush_.Drag(Fingertip(kLeverFinger), r.center(), r.center() - Vec2(0.0f, r.size().y * kLeverPush));
}

void TouchDriver::Report(nlohmann::json& out) const {
  brain_.Report(out);
  auto count = [this](Finger f) {
    auto it = presses_.find(f);
    return it == presses_.end() ? 0L : it->second;
  };
  out["touch"] = {{"accel_presses", count(kAccelFinger)},
                  {"brake_presses", count(kBrakeFinger)},
                  {"left_presses", count(kLeftFinger)},
                  {"right_presses", count(kRightFinger)},
                  {"signal_taps", count(kSignalFinger)},
                  {"lever_pushes", count(kLeverFinger)},
                  {"top_gear", topGear_}};
}

}  // namespace rv::drivers
