#pragma once
// A sideways-scrolling list of upgrades for the car on display, one slot per option: the wheel
// tab's sets and the stage tab's engine stages. Each slot shows what its option asks of the player
// (XP or money), a padlock while it is out of reach, a tick once bought and a button that buys or
// selects it; the list pays for a purchase.
#include <functional>
#include <string>
#include <vector>

namespace rv {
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

// The parts every slot has, whatever it offers.
struct SlotWidgets {
  Widget* root = nullptr;
  Image* frame = nullptr;
  Image* lock = nullptr;
  Image* boughtMark = nullptr;  // the bought mark
  Text* xp = nullptr;           // the requirement
  Text* buy = nullptr;          // the button's caption
};

class UpgradeList {
 public:
  static constexpr int kSlots = 6;  // options beyond them are not listed

  explicit UpgradeList(Garage& garage) : garage_(garage) {}

  // The scrolling view under the tab's panel `root`; its slots come from Slot.
  void Build(Scene& s, GameObject* root, Widget*& content, Widget*& viewport, Scrollbar*& scroll);
  // One slot under `content`, its buy button named `buyName`.
  SlotWidgets Slot(Scene& s, Widget* content, const std::string& buyName, std::function<void()> onBuy);
  // Sizes the panel `root` and the view for a list of the layout's entries.
  static void Geometry(GameObject* root, Widget* content, Widget* viewport, Scrollbar* scroll,
                       const TuningListLayout& l);
  // Shows a slot for each offer, with what it asks, and hides the others.
  void Fill(const std::vector<SlotWidgets>& slots, const std::vector<Offer>& offers,
            const TuningListLayout& l);
  // Marks the chosen option and captions every other button with buy or select.
  void Check(const std::vector<SlotWidgets>& slots, const std::vector<Offer>& offers, int chosen);
  // Pays for option `i` and marks it in `owned` when the player may have it.
  bool Buy(std::vector<int>& owned, int i, int xpNeed, int price);

 private:
  std::string Requirement(const Offer& offer) const;

  Garage& garage_;
};

// A record kept without a memory key may be shorter than the options; what it lacks is not bought.
bool IsBought(const std::vector<int>& owned, int i);

}  // namespace rv::garage
