#pragma once
// The touch driver (--drive touch): it drives a level only with fingers on the on-screen widgets,
// through the same pointer path as a phone's touches. The lane-keeping autopilot decides; instead
// of holding keys, this driver puts a thumb on the accelerator, the brake or a steering arrow (in
// tilt mode it leans the device), taps the turn signals and, with the manual gearbox, pushes the
// gear lever up. Nothing reaches the car but the widgets.
#include <map>

#include "drivers/Autopilot.h"
#include "drivers/PointerTap.h"
#include "drivers/StepRunner.h"
#include "platform/core/Input.h"

namespace rv {
class DrivingControls;
class Widget;
}  // namespace rv

namespace rv::drivers {

class TouchDriver : public Driver {
 public:
  static constexpr float kShiftUpRpm = 5200.0f;  // manual gearbox: push the lever up from here
  static constexpr float kTiltLean = 0.6f;       // g sideways while steering by tilt

  // `rightHand`: the car is driven from the right (the layout for right-hand drive);
  // `frameRate`: the frame-rate read-out is on.
  TouchDriver(bool rightHand = false, bool frameRate = false);

  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;
  bool endless() const override { return true; }

 private:
  enum Finger { kAccelFinger = 1, kBrakeFinger, kLeftFinger, kRightFinger, kSignalFinger, kLeverFinger };
  struct Held {
    Vec2 position{0.0f};
    Touch::Phase phase = Touch::Phase::Began;
  };
  // Keeps `finger` on `w` while `down`, lifting it otherwise; counts each new press.
  void Hold(Finger finger, const Widget* w, bool down);
  // Begins a press of `finger` at `at` and counts it, unless the finger is down already; true if it
  // began.
  bool Press(Finger finger, const Vec2& at);
  // `finger` for a tap or a drag: it begins where it touches down (a press), moves while it stays
  // down and ends as it lifts.
  PointerTap::Finger Fingertip(Finger finger);
  void Lever(const DrivingControls& ui, Engine& engine);
  void SendTouches(Input& in);

  Autopilot brain_;
  bool rightHand_;
  bool frameRate_;
  std::map<int, Held> fingers_;
  std::map<int, long> presses_;  // by finger
  PointerTap leverPush_;
  // The turn-signal taps, one step each, at their times from the first frame with controls.
  StepRunner signals_{StepRunner::kOwnBudgets};
  PointerTap signalTap_{PointerTap::Done::WithTheLift};
  const DrivingControls* ui_ = nullptr;  // this frame's controls, set only while the signal taps run
  float startedAt_ = -1.0f;              // s of real time of the first frame with controls
  int topGear_ = 0;
};

}  // namespace rv::drivers
