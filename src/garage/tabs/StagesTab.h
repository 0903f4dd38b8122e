#pragma once
// The tuning tab: the engine stages of the car on display, each bought once and then selected; the
// car sheet shows the stage pressed against the active one.
#include <vector>

#include "GarageTab.h"
#include "UpgradeList.h"

namespace rv::garage {

class StagesTab : public GarageTab {
 public:
  explicit StagesTab(Garage& garage);

  void Build(Scene& s, GameObject* canvas) override;
  void Opened() override { Check(); }
  bool forOwnedCar() const override { return true; }
  // Lists the stages of `car` (none when absent) for the screen's height.
  void Refill(const CarUpgrades* car);
  // Marks the active stage.
  void Check() { list_.Check(); }
  void Buy(int stage);
  const UpgradeList& list() const { return list_; }

 private:
  static std::vector<Offer> Offers(const CarUpgrades& car);

  UpgradeList list_;
  std::vector<Text*> captions_;  // one per slot
};

}  // namespace rv::garage
