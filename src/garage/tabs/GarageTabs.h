#pragma once
// The garage's nine tabs, in the tab row's order.
#include <array>

#include "ControlsTab.h"
#include "DriveModeTab.h"
#include "GraphicsTab.h"
#include "InfoTab.h"
#include "LanguageTab.h"
#include "PaintTab.h"
#include "SoundTab.h"
#include "StagesTab.h"
#include "WheelsTab.h"

namespace rv::garage {

struct GarageTabs {
  static constexpr int kCount = 9;

  explicit GarageTabs(Garage& g)
      : graphics(g), sound(g), language(g), info(g), mode(g), paint(g), wheels(g), stages(g), controls(g) {}
  // Tab `k` of the row is all()[k - Garage::kGraphicsTab].
  std::array<GarageTab*, kCount> all() {
    return {&graphics, &sound, &language, &info, &mode, &paint, &wheels, &stages, &controls};
  }

  GraphicsTab graphics;
  SoundTab sound;
  LanguageTab language;
  InfoTab info;
  DriveModeTab mode;
  PaintTab paint;
  WheelsTab wheels;
  StagesTab stages;
  ControlsTab controls;
};

}  // namespace rv::garage
