#pragma once
// The drive-mode tab: the comfort and sport presets, which set and lock the gearbox, throttle,
// brake and driver-aid sliders, and the manual mode, which frees them.
#include "GarageTab.h"

namespace rv {
class Image;
class Text;
class Widget;
struct GarageSettings;
}  // namespace rv

namespace rv::garage {

struct menuMode {
  Widget* LockSliders = nullptr;  // covers the four sliders in the comfort and sport presets
  Image* Comfort = nullptr;
  Image* Sport = nullptr;
  Image* Manual = nullptr;
  Slider* SliderGearBox = nullptr;        // 0 economy, 1 sport, 2 manual; "kpp"
  Slider* SliderSensAccel = nullptr;      // "accel"
  Slider* SliderSensBrake = nullptr;      // "brake"
  Slider* SliderSystemControl = nullptr;  // 0 off, 1 ABS, 2 ABS and ESP; "ESP"
  Widget* ThumbGearBox = nullptr;
  Image* FillGearBox = nullptr;
  Widget* ThumbAccel = nullptr;
  Image* FillAccel = nullptr;
  Widget* ThumbBrake = nullptr;
  Image* FillBrake = nullptr;
  Widget* ThumbSystemControl = nullptr;
  Image* FillSystemControl = nullptr;
  Text* TextComfort = nullptr;
  Text* TextSport = nullptr;
  Text* TextManual = nullptr;
  Text* TextGearBox = nullptr;
  Text* gear1 = nullptr;
  Text* gear2 = nullptr;
  Text* gear3 = nullptr;
  Text* TextAccel = nullptr;
  Text* accel1 = nullptr;
  Text* accel2 = nullptr;
  Text* TextBrake = nullptr;
  Text* brake1 = nullptr;
  Text* brake2 = nullptr;
  Text* TextStabilizationSystem = nullptr;
  Text* stab1 = nullptr;
  Text* stab2 = nullptr;
  Text* stab3 = nullptr;
};

class DriveModeTab : public GarageTab {
 public:
  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void Opened() override;
  void ShowSettings(const GarageSettings& loaded);
  // Makes `presetChoice` the garage's drive mode: 0 comfort, 1 sport, 2 manual.
  void Choose(int presetChoice);

  menuMode ui;
};

}  // namespace rv::garage
