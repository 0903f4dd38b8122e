#pragma once
// The tuning tab: the engine stages of the car on display, each bought once and then selected; the
// car sheet shows the stage pressed against the active one.
#include <vector>

#include "GarageTab.h"
#include "UpgradeList.h"

namespace rv {
class CarUpgrades;
}

namespace rv::garage {

struct Stages {
  Widget* Stage = nullptr;
  Image* frameStages = nullptr;
  Image* imageStages = nullptr;
  Image* lockStages = nullptr;
  Image* boughtMarkStages = nullptr;
  Text* caption = nullptr;
  Text* xp = nullptr;
  Text* buyStagesText = nullptr;
};

struct menuTuning {
  Widget* listContent = nullptr;
  Widget* Viewport = nullptr;
  Scrollbar* Scroll = nullptr;
  std::vector<Stages> stages;
};

class StagesTab : public GarageTab {
 public:
  explicit StagesTab(Garage& garage) : GarageTab(garage), list_(garage) {}

  void Build(Scene& s, GameObject* canvas) override;
  void Opened() override { Check(); }
  bool forOwnedCar() const override { return true; }
  // Lists the stages of `car` (none when absent) for the screen's height.
  void Refill(const CarUpgrades* car);
  // Marks the active stage.
  void Check();
  void Buy(int stage);
  void Select(int stage);

  menuTuning ui;

 private:
  std::vector<SlotWidgets> Slots() const;
  static std::vector<Offer> Offers(const CarUpgrades& car);

  UpgradeList list_;
};

}  // namespace rv::garage
