#pragma once
// The tuning tour (--drive tuning-tour, with --set money=100000 --set Xp=1000): from the start scene
// into the garage, it accepts the agreement, opens the graphics and drive-mode tabs, switches the
// garage to Russian, buys the car on display its best engine stage, its last wheel set and a
// paint picked on the palette, pressing the real widgets with the pointer, then starts level 1
// and drives it. Its report adds to the garage tour's the car's stored
// purchase record and colours and, from the level, what the drivetrain and the car controller were
// given, the 0-100 timer's reference and which wheel set and paint the car wears.
#include <optional>

#include "drivers/GarageTour.h"

namespace rv::drivers {

class TuningTour : public GarageTour {
 public:
  TuningTour();
  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;

 private:
  void Look(Engine& engine);
  nlohmann::json level_;  // what the car in the level was given
  int levelFrames_ = 0;
};

}  // namespace rv::drivers
