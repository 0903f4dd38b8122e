#pragma once
// The wheels tab: the wheel sets of the car on display, each bought once and then selected; a set
// that cannot be bought yet is only previewed on the car.
#include <vector>

#include "GarageTab.h"
#include "UpgradeList.h"

namespace rv {
class CarUpgrades;
}

namespace rv::garage {

struct Wheels {
  Widget* Wheel = nullptr;  // slot root
  Image* frameWheels = nullptr;
  Image* imageWheels = nullptr;
  Image* lockWheels = nullptr;
  Image* boughtMarkWheels = nullptr;
  Text* xp = nullptr;
  Text* buyWheelsText = nullptr;
};

// The first letter of `listContent` is the Cyrillic С, as the scene names it.
struct menuWheels {
  Widget* listContent = nullptr;
  Widget* Viewport = nullptr;
  Scrollbar* Scroll = nullptr;
  std::vector<Wheels> wheels;  // one per slot; sets beyond the slots are not listed
};

class WheelsTab : public GarageTab {
 public:
  explicit WheelsTab(Garage& garage) : GarageTab(garage), list_(garage) {}

  void Build(Scene& s, GameObject* canvas) override;
  void Opened() override { Check(); }
  bool forOwnedCar() const override { return true; }
  // Lists the sets of `car` (none when absent) for the screen's height.
  void Refill(const CarUpgrades* car);
  // Marks the fitted set.
  void Check();
  void Buy(int wheel);
  void Select(int wheel);

  menuWheels ui;

 private:
  std::vector<SlotWidgets> Slots() const;
  static std::vector<Offer> Offers(const CarUpgrades& car);

  UpgradeList list_;
};

}  // namespace rv::garage
