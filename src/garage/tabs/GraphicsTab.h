#pragma once
// The graphics tab: the quality level and, from quality 2, the shadow, sun-shaft, skid-mark and
// smoke switches, then the frame-rate cap; the showroom is redrawn at once with what they hold.
#include "GarageTab.h"

namespace rv {
class GraphicsSettings;
class Text;
class Widget;
struct GarageSettings;
}  // namespace rv

namespace rv::garage {

struct menuGraphic {
  Text* Graphic = nullptr;
  Text* QualityText = nullptr;
  Slider* QualitySlider = nullptr;  // quality level 0..4
  Widget* QualityThumb = nullptr;
  Text* Q1 = nullptr;
  Text* Q2 = nullptr;
  Text* Q3 = nullptr;
  Text* Q4 = nullptr;
  Text* Q5 = nullptr;
  Text* ShadowText = nullptr;
  Slider* ShadowSlider = nullptr;  // 0 or 1
  Widget* ThumbShadow = nullptr;
  Text* ShaftsText = nullptr;
  Slider* ShaftsSlider = nullptr;
  Widget* ThumbShafts = nullptr;
  Text* SkidsText = nullptr;
  Slider* SkidsSlider = nullptr;
  Widget* ThumbSkids = nullptr;
  Text* SmokeText = nullptr;
  Slider* SmokeSlider = nullptr;
  Widget* ThumbSmoke = nullptr;
  Text* FrameCapText = nullptr;
  Slider* FrameCapSlider = nullptr;  // the index of the cap among 30, 45 and 60 frames a second
  Widget* ThumbFrameCap = nullptr;
  Widget* Lock = nullptr;  // covers the four effect sliders below quality 2
  GraphicsSettings* graphicsSettings = nullptr;
};

class GraphicsTab : public GarageTab {
 public:
  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void Opened() override;
  // Puts the loaded settings on the sliders, each of which answers as if dragged.
  void ShowSettings(const GarageSettings& loaded);
  // Locks the effects below quality 2 and redraws the showroom with the settings.
  void Apply();

  menuGraphic ui;

 private:
  void CaptionFrameCap();
  bool russian_ = false;
};

}  // namespace rv::garage
