#pragma once
// A sideways-scrolling list of upgrades for the car on display, one slot per option: the wheel
// tab's sets and the stage tab's engine stages. Each slot shows what its option asks of the player
// (XP or money), a padlock while it is out of reach, a tick once bought and a button that buys or
// selects it; the list pays for a purchase and keeps the car's record of it.
#include <functional>
#include <string>
#include <vector>

#include "persistence/PurchaseRecord.h"

namespace rv {
class CarUpgrades;
class Garage;
class GameObject;
class Image;
class Scene;
class Scrollbar;
class Text;
class Widget;
struct TuningListLayout;
}  // namespace rv

namespace rv::garage {

// What one option asks of the player.
struct Offer {
  bool bought;
  int xpNeed;
  int price;
};

// The options a list offers of a car, and where the car's record keeps which are bought and which
// one is chosen.
struct UpgradeKind {
  std::vector<Offer> (*offers)(const CarUpgrades& car);
  std::vector<int> PurchaseRecord::*bought;
  int PurchaseRecord::*chosen;
};

// The parts every slot has, whatever it offers.
struct SlotWidgets {
  Widget* root = nullptr;
  Image* frame = nullptr;
  Widget* art = nullptr;  // where the tab hangs the option's picture, under the marks
  Image* lock = nullptr;
  Image* boughtMark = nullptr;  // the bought mark
  Text* xp = nullptr;           // the requirement
  Text* buy = nullptr;          // the button's caption
};

class UpgradeList {
 public:
  static constexpr int kSlots = 6;  // options beyond them are not listed

  UpgradeList(Garage& garage, UpgradeKind kind) : garage_(garage), kind_(kind) {}

  // The scrolling view under the tab's panel `root`; its slots come from AddSlot.
  void Build(Scene& s, GameObject* root);
  // The next slot, its buy button named `buyName`; the tab hangs its own widgets from its root.
  const SlotWidgets& AddSlot(Scene& s, const std::string& buyName, std::function<void()> onBuy);
  // Sizes the panel and the view for the options of `car` (none when absent) and shows a slot for
  // each, with what it asks, hiding the others; the tab sizes its own widgets by the layout returned.
  TuningListLayout Refill(const CarUpgrades* car);
  // Marks the chosen option of the car on display and captions every other button with buy or select.
  void Check();
  // Option `i` was pressed: it is bought when the player may have it, `preview`ed on the car either
  // way, and once bought it becomes the chosen one; the car on display becomes the selected car.
  void Press(int i, const std::function<void(CarUpgrades&)>& preview);
  const std::vector<SlotWidgets>& slots() const { return slots_; }

 private:
  std::string Requirement(const Offer& offer) const;
  void Fill(const std::vector<Offer>& offers, const TuningListLayout& l);
  // Buys option `i` and fits it when the player may have it: the price and the purchase record
  // are saved together, or neither is and the record stays as it was.
  bool Pay(CarUpgrades& car, int i, const Offer& offer);

  Garage& garage_;
  UpgradeKind kind_;
  GameObject* root_ = nullptr;  // the tab's panel
  Widget* content_ = nullptr;
  Widget* viewport_ = nullptr;
  Scrollbar* scroll_ = nullptr;
  std::vector<SlotWidgets> slots_;
};

// A record kept without a memory key may be shorter than the options; what it lacks is not bought.
bool IsBought(const std::vector<int>& owned, int i);

}  // namespace rv::garage
