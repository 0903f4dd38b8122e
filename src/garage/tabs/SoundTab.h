#pragma once
// The sound tab: the game's sounds on or off, and a music slider the game has no music for; under
// them how the HUD and the touch controls look: their size, marks for colour vision and a margin
// clear of the screen's edges.
#include "GarageTab.h"

namespace rv {
class Text;
class Widget;
struct GarageSettings;
}  // namespace rv

namespace rv::garage {

struct menuSound {
  Text* Sound = nullptr;
  Text* SoundText = nullptr;
  Slider* SoundSlider = nullptr;  // 0 or 1, saved as "sound"
  Widget* ThumbSound = nullptr;
  Text* MusicText = nullptr;
  Slider* MusicSlider = nullptr;  // laid out and captioned, neither read nor saved
  Widget* ThumbMusic = nullptr;
  Text* Hud = nullptr;
  Text* HudScaleText = nullptr;
  Slider* HudScaleSlider = nullptr;  // % 75..150, saved as "hudScale"
  Widget* ThumbHudScale = nullptr;
  Text* ColourVisionText = nullptr;
  Slider* ColourVisionSlider = nullptr;  // 0 or 1, saved as "colourVision"
  Widget* ThumbColourVision = nullptr;
  Text* SafeAreaText = nullptr;
  Slider* SafeAreaSlider = nullptr;  // % 0..10, saved as "safeArea"
  Widget* ThumbSafeArea = nullptr;
};

class SoundTab : public GarageTab {
 public:
  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void ShowSettings(const GarageSettings& loaded);

  menuSound ui;

 private:
  // The size and the margin say their values.
  void CaptionValues();
  bool russian_ = false;
};

}  // namespace rv::garage
