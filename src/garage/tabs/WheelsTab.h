#pragma once
// The wheels tab: the wheel sets of the car on display, each bought once and then selected; a set
// that cannot be bought yet is only previewed on the car.
#include <vector>

#include "GarageTab.h"
#include "UpgradeList.h"

namespace rv::garage {

class WheelsTab : public GarageTab {
 public:
  explicit WheelsTab(Garage& garage);

  void Build(Scene& s, GameObject* canvas) override;
  void Opened() override { Check(); }
  bool forOwnedCar() const override { return true; }
  // Lists the sets of `car` (none when absent) for the screen's height.
  void Refill(const CarUpgrades* car);
  // Marks the fitted set.
  void Check() { list_.Check(); }
  void Buy(int wheel);
  const UpgradeList& list() const { return list_; }

 private:
  static std::vector<Offer> Offers(const CarUpgrades& car);

  UpgradeList list_;
  std::vector<Image*> thumbnails_;  // one per slot
};

}  // namespace rv::garage
