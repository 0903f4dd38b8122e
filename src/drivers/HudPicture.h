#pragma once
// The HUD's picture drives (--drive hud-look, --drive hud-look-slow), for screenshots of the HUD at
// its sizes and with its colour-vision marks: they tap the left turn signal with the pointer, launch
// the car at full throttle with the autopilot steering until the 0-100 time is in, then brake hard
// until the wheels lock under the anti-lock lamp, and ask for the picture there, the time still
// shown. So that one launch reads both ways, they hold the time to a reference it beats (hud-look)
// or one it misses (hud-look-slow). Set "povorotniki" to 1 for the signals to be there.
#include "drivers/RunDriver.h"

namespace rv::drivers {

class HudPicture : public RunDriver {
 public:
  static constexpr float kBeatenReference = 30.0f;  // s: any car's launch is quicker
  static constexpr float kMissedReference = 3.0f;   // s: none is
  static constexpr int kBrakeFrames = 25;           // of hard braking before the picture

  explicit HudPicture(bool beaten);
  bool screenshotDue() const override { return pictureDue_; }

 private:
  PointerTap signalTap_{PointerTap::Done::WithTheLift};
  bool pictureDue_ = false;
};

}  // namespace rv::drivers
