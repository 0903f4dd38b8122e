#pragma once
// The garage's eight tabs, in the tab row's order.
#include <array>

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
  static constexpr int kCount = 8;

  explicit GarageTabs(Garage& g)
      : graphics(g), sound(g), language(g), info(g), mode(g), paint(g), wheels(g), stages(g) {}
  // Tab `k` of the row is all()[k - Garage::kGraphicsTab].
  std::array<GarageTab*, kCount> all() {
    return {&graphics, &sound, &language, &info, &mode, &paint, &wheels, &stages};
  }

  GraphicsTab graphics;
  SoundTab sound;
  LanguageTab language;
  InfoTab info;
  DriveModeTab mode;
  PaintTab paint;
  WheelsTab wheels;
  StagesTab stages;
};

}  // namespace rv::garage
