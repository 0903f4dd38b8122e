#pragma once
// The garage's settings tabs: graphics, sound, language, info and drive mode.
namespace rv {

class GameObject;
class GraphicsSettings;
class Image;
class Slider;
class Text;
class Widget;

struct menuGraphic {
  GameObject* ElementsGraphic = nullptr;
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
  Widget* Lock = nullptr;  // covers the four effect sliders below quality 2
  GraphicsSettings* grafony = nullptr;
};

struct menuSound {
  GameObject* ElementsSound = nullptr;
  Text* Sound = nullptr;
  Text* SoundText = nullptr;
  Slider* SoundSlider = nullptr;  // 0 or 1, saved as "sound"
  Widget* ThumbSound = nullptr;
  Text* MusicText = nullptr;
  Slider* MusicSlider = nullptr;  // laid out and captioned, neither read nor saved
  Widget* ThumbMusic = nullptr;
};

struct menuLang {
  GameObject* ElementsLang = nullptr;
  Text* SellLang = nullptr;
  Image* Russ = nullptr;
  Image* Eng = nullptr;
  Text* RussLang = nullptr;
  Text* EngLang = nullptr;
};

struct menuInfo {
  GameObject* ElementsInfo = nullptr;
  Text* Info = nullptr;
  Text* APP = nullptr;
  Text* version = nullptr;
  Text* GmailText = nullptr;
  Text* VkText = nullptr;
  Text* TextAgree = nullptr;
};

struct menuMode {
  GameObject* ElementsMode = nullptr;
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

}  // namespace rv
