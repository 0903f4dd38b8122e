#include "DriveModeTab.h"

#include <vector>

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

namespace {

const Color kPresetHighlight = ColorFromBytes(255, 158, 59);
const Color kManualFill = ColorFromBytes(109, 180, 255);
const Color kDarkText{0.1f, 0.1f, 0.12f, 1.0f};
const Color kLightCover{0.05f, 0.06f, 0.08f, 0.35f};
enum Preset { kComfort = 0, kSport = 1, kManualPreset = 2 };
struct PresetValues {
  float gearbox, accel, brake, stability;
};
constexpr PresetValues kComfortValues{0.0f, 0.82f, 0.46f, 2.0f};
constexpr PresetValues kSportValues{1.0f, 1.0f, 1.0f, 2.0f};

constexpr int kPresets = 3;
constexpr int kRows = 4;
constexpr float kRow = 0.2f;  // of the panel's height, one slider with its title and ticks

}  // namespace

void DriveModeTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsMode");
  menuMode& m = ui;
  GameObject* p = root_;
  GarageSettings& set = garage_.settings;
  Image** presets[kPresets] = {&m.Comfort, &m.Sport, &m.Manual};
  Text** presetTexts[kPresets] = {&m.TextComfort, &m.TextSport, &m.TextManual};
  for (int i = 0; i < kPresets; ++i) {
    const float x0 = 0.04f + 0.32f * static_cast<float>(i);
    // White, so that the chosen preset's tint shows.
    *presets[i] = PushButton(
        s, p, "Preset", Span(x0, 0.85f, x0 + 0.28f, 0.97f), kWhite, [this, i] { Choose(i); }, presetTexts[i]);
    (*presetTexts[i])->color = kDarkText;
  }
  struct Row {
    Text** title;
    Slider** slider;
    Widget** thumb;
    Image** fill;
    float lo, hi;
    bool whole;
    float* value;
    std::vector<Text**> ticks;
  };
  const Row rows[kRows] = {
      {&m.TextGearBox,
       &m.SliderGearBox,
       &m.ThumbGearBox,
       &m.FillGearBox,
       static_cast<float>(keys::kGearboxModes.first),
       static_cast<float>(keys::kGearboxModes.last),
       true,
       &set.gearbox,
       {&m.gear1, &m.gear2, &m.gear3}},
      {&m.TextAccel,
       &m.SliderSensAccel,
       &m.ThumbAccel,
       &m.FillAccel,
       keys::kPedalSensitivities.lo,
       keys::kPedalSensitivities.hi,
       false,
       &set.accel,
       {&m.accel1, &m.accel2}},
      {&m.TextBrake,
       &m.SliderSensBrake,
       &m.ThumbBrake,
       &m.FillBrake,
       keys::kPedalSensitivities.lo,
       keys::kPedalSensitivities.hi,
       false,
       &set.brake,
       {&m.brake1, &m.brake2}},
      {&m.TextStabilizationSystem,
       &m.SliderSystemControl,
       &m.ThumbSystemControl,
       &m.FillSystemControl,
       static_cast<float>(keys::kAidLevels.first),
       static_cast<float>(keys::kAidLevels.last),
       true,
       &set.esp,
       {&m.stab1, &m.stab2, &m.stab3}},
  };
  for (int i = 0; i < kRows; ++i) {
    const Row& r = rows[i];
    const float top = 0.8f - kRow * static_cast<float>(i);
    *r.title = Label(s, p, "ModeText", Span(0.06f, top - 0.07f, 0.94f, top), kWhite, TextAlign::Left);
    *r.slider = Setting(s, p, "ModeSlider", Span(0.08f, top - 0.12f, 0.92f, top - 0.08f), r.lo, r.hi, r.whole,
                        [value = r.value](float v) { *value = v; });
    *r.thumb = (*r.slider)->handleRect;
    *r.fill = dynamic_cast<Image*>((*r.slider)->fillRect);
    const size_t n = r.ticks.size();
    for (size_t t = 0; t < n; ++t)
      *r.ticks[t] =
          ScaleLabel(s, p, 0.08f, 0.92f, top - 0.19f, top - 0.13f, static_cast<int>(t), static_cast<int>(n));
  }
  m.LockSliders = Picture(s, p, "LockSliders", Span(0.03f, 0.02f, 0.97f, 0.82f), kLightCover);
}

void DriveModeTab::Layout(const GarageLayout& l) {
  const menuMode& m = ui;
  Width(Root(root_), l.modeMenu);
  for (Widget* t : {m.ThumbGearBox, m.ThumbAccel, m.ThumbBrake, m.ThumbSystemControl}) Width(t, l.modeThumb);
  for (Text* t : {m.TextComfort, m.TextSport, m.TextManual}) Font(t, l.modeButtons);
  for (Text* t : {m.TextGearBox, m.TextAccel, m.TextBrake, m.TextStabilizationSystem}) Font(t, l.modeTexts);
  for (Text* t :
       {m.gear1, m.gear2, m.gear3, m.accel1, m.accel2, m.brake1, m.brake2, m.stab1, m.stab2, m.stab3})
    Font(t, l.modeLabels);
}

void DriveModeTab::Caption(bool ru) {
  const menuMode& m = ui;
  // The Latin e in "абс/eсп" is as the game has always shown it.
  const Bilingual captions[] = {
      {m.TextComfort, "комфорт", "comfort"},
      {m.TextSport, "спорт", "sport"},
      {m.TextManual, "ручной", "manual"},
      {m.TextGearBox, "Режим Трансмиссии", "Transmission mode"},
      {m.gear1, "эконом", "economy"},
      {m.gear2, "спорт", "sport"},
      {m.gear3, "ручной", "manual"},
      {m.TextAccel, "Чувствительность Газа", "Throttle sensitivity"},
      {m.accel1, "слабая", "low"},
      {m.brake1, "слабая", "low"},
      {m.accel2, "высокая", "high"},
      {m.brake2, "высокая", "high"},
      {m.TextBrake, "Чувствительность Тормоза", "Brake sensitivity"},
      {m.TextStabilizationSystem, "Системы Стабилизации", "Stability systems"},
      {m.stab1, "выкл", "off"},
      {m.stab2, "абс", "ABS"},
      {m.stab3, "абс/eсп", "ABS/ESP"},
  };
  SetCaptions(captions, ru);
}

void DriveModeTab::Opened() { Choose(garage_.driveMode); }

void DriveModeTab::ShowSettings(const GarageSettings& loaded) {
  const menuMode& m = ui;
  SetValue(m.SliderGearBox, loaded.gearbox);
  SetValue(m.SliderSensAccel, loaded.accel);
  SetValue(m.SliderSensBrake, loaded.brake);
  SetValue(m.SliderSystemControl, loaded.esp);
}

void DriveModeTab::Choose(int presetChoice) {
  garage_.driveMode = presetChoice;
  if (presetChoice != kComfort && presetChoice != kSport && presetChoice != kManualPreset) return;
  const menuMode& m = ui;
  Tint(m.Comfort, presetChoice == kComfort ? kPresetHighlight : kWhite);
  Tint(m.Sport, presetChoice == kSport ? kPresetHighlight : kWhite);
  Tint(m.Manual, presetChoice == kManualPreset ? kPresetHighlight : kWhite);
  const bool manual = presetChoice == kManualPreset;
  if (!manual) {
    const PresetValues& v = presetChoice == kComfort ? kComfortValues : kSportValues;
    SetValue(m.SliderGearBox, v.gearbox);
    SetValue(m.SliderSensAccel, v.accel);
    SetValue(m.SliderSensBrake, v.brake);
    SetValue(m.SliderSystemControl, v.stability);
  }
  for (Image* fill : {m.FillGearBox, m.FillAccel, m.FillBrake, m.FillSystemControl})
    Tint(fill, manual ? kManualFill : kWhite);
  garage::Show(m.LockSliders, !manual);
}

}  // namespace rv::garage
