#pragma once
// The colour tab: a palette to pick the body paint of the car on display from, shown on the car at
// once, and a button that buys the picked paint for good; closing the tab puts the saved paint back.
#include "GarageTab.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace rv {
class Button;
class Image;
class Text;
}  // namespace rv

namespace rv::garage {

struct menuColor {
  static constexpr float kPickReach = 0.71f;  // the pick square's reach each way, in pick boxes

  Color ColorValue{1.0f};           // the colour picked last
  Image* ColorPalette = nullptr;    // its picture is sampled under the marker
  Vec2 ColorPaletteCollider{0.0f};  // px, the size of the palette's pick box
  Image* ColorThumb = nullptr;      // the marker
  Image* ColorLock = nullptr;       // shown after a refused purchase
  Image* ColorCheck = nullptr;      // shown after a purchase
  Button* BuyColor = nullptr;
  Text* TextBuyColor = nullptr;
};

class PaintTab : public GarageTab {
 public:
  // Change's arguments.
  static constexpr int kSavedPaint = 0, kPick = 1, kBuy = 2;

  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void Opened() override;
  void Closed() override { Change(kSavedPaint); }
  bool forOwnedCar() const override { return true; }
  // Puts the saved paint back, previews the paint under the finger, or buys the picked paint.
  void Change(int col);
  // The palette's colour under the marker.
  Color GetColor();
  // Counts the purchase feedback down, a step each frame, and hides it at the end.
  void Frame();

  menuColor ui;
  float paintFeedbackTimer = 0.0f;
  Vec2 offset{0.0f};  // px, the last pointer offset on the palette (y up)

 private:
  void Preview();
  void HideFeedback();
};

}  // namespace rv::garage
