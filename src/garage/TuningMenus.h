#pragma once
// The garage's widgets for tuning the car on display: the colour menu with its palette, and the
// wheel and stage lists that scroll sideways, one slot per option.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace rv {

class Button;
class GameObject;
class Image;
class Scrollbar;
class Text;
class Widget;

struct menuColor {
  static constexpr float kPickReach = 0.71f;  // the pick square's reach each way, in pick boxes

  Color ColorValue{1.0f};           // the colour picked last
  GameObject* Colors = nullptr;     // root of the menu
  Image* ColorPalette = nullptr;    // its picture is sampled under the marker
  Vec2 ColorPaletteCollider{0.0f};  // px, the size of the palette's pick box
  Image* ColorThumb = nullptr;      // the marker
  Image* ColorLock = nullptr;       // shown after a refused purchase
  Image* ColorCheck = nullptr;      // shown after a purchase
  Button* BuyColor = nullptr;
  Text* TextBuyColor = nullptr;
};

// The parts every slot of the two lists has, whatever it offers.
struct SlotWidgets {
  Widget* root = nullptr;
  Image* frame = nullptr;
  Image* lock = nullptr;
  Image* chek = nullptr;  // the bought mark
  Text* xp = nullptr;     // the requirement
  Text* buy = nullptr;    // the button's caption
};

struct Wheels {
  Widget* Wheel = nullptr;  // slot root
  Image* ramkaWheels = nullptr;
  Image* imageWheels = nullptr;
  Image* lockWheels = nullptr;
  Image* chekWheels = nullptr;
  Text* xp = nullptr;
  Text* txtBuyWheels = nullptr;
};

// The first letter of `Сontent` is the Cyrillic С, as the scene names it.
struct menuWheels {
  GameObject* ElementsWheels = nullptr;
  Widget* Сontent = nullptr;
  Widget* Viewport = nullptr;
  Scrollbar* Scroll = nullptr;
  std::vector<Wheels> wheels;  // one per slot; sets beyond the slots are not listed
};

struct Stages {
  Widget* Stage = nullptr;
  Image* ramkaStages = nullptr;
  Image* imageStages = nullptr;
  Image* lockStages = nullptr;
  Image* chekStages = nullptr;
  Text* st = nullptr;
  Text* xp = nullptr;
  Text* txtBuyStages = nullptr;
};

struct menuTuning {
  GameObject* ElementsTuning = nullptr;
  Widget* Сontent = nullptr;
  Widget* Viewport = nullptr;
  Scrollbar* Scroll = nullptr;
  std::vector<Stages> stages;
};

}  // namespace rv
