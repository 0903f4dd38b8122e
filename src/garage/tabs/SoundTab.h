#pragma once
// The sound tab: the game's sounds on or off, and a music slider the game has no music for.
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
};

class SoundTab : public GarageTab {
 public:
  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void ShowSettings(const GarageSettings& loaded);

  menuSound ui;
};

}  // namespace rv::garage
