#pragma once
// The chart drive (--drive chart): the crash drive up to the game-over screen, where the run's
// chart is; it taps the chart's switch to overlay the level's best run and reports what the chart
// then shows. Its picture is of the chart with the best run overlaid.
#include "drivers/CrashDriver.h"

namespace rv::drivers {

class ChartDriver : public CrashDriver {
 public:
  static constexpr int kOverlaidPictureFrames = 30;  // frames after the tap: the overlay is drawn

  ChartDriver();
  bool screenshotDue() const override { return overlaidFrames_ >= kOverlaidPictureFrames; }
  void Frame(Engine& engine) override;

 private:
  int overlaidFrames_ = -1;  // frames since the best run was overlaid; -1: not yet
};

}  // namespace rv::drivers
