#include "SoundTab.h"

#include <string>

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

namespace {
constexpr float kRowHeight = 0.12f;    // of the panel, one row of the HUD's look
constexpr float kSliderInset = 0.03f;  // of the panel, between a row's edges and its slider
}  // namespace

void SoundTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsSound");
  menuSound& m = ui;
  GameObject* p = root_;
  GarageSettings& set = garage_.settings;
  m.Sound = Label(s, p, "Sound", Span(0.05f, 0.86f, 0.95f, 0.97f), kAccent);
  m.SoundText = Label(s, p, "SoundText", Span(0.08f, 0.71f, 0.6f, 0.83f), kWhite, TextAlign::Left);
  m.SoundSlider = Setting(s, p, "SoundSlider", Span(0.66f, 0.74f, 0.92f, 0.8f), 0.0f, 1.0f, true,
                          [&set](float v) { set.sound = v; });
  m.ThumbSound = m.SoundSlider->handleRect;
  m.MusicText = Label(s, p, "MusicText", Span(0.08f, 0.57f, 0.6f, 0.69f), kWhite, TextAlign::Left);
  // Laid out and captioned; the game has no music to set.
  m.MusicSlider = DragSlider(s, p, "MusicSlider", Span(0.66f, 0.6f, 0.92f, 0.66f), 0.0f, 1.0f, kAccent);
  m.ThumbMusic = m.MusicSlider->handleRect;
  m.Hud = Label(s, p, "Hud", Span(0.05f, 0.43f, 0.95f, 0.53f), kAccent);
  // A row of the HUD's look: its caption at the left, its slider at the right, from the row's bottom.
  auto row = [&](const char* text, const char* slider, float bottom, keys::IntRange range, float& value,
                 Text*& caption, Slider*& setting, Widget*& thumb) {
    caption = Label(s, p, text, Span(0.08f, bottom, 0.6f, bottom + kRowHeight), kWhite, TextAlign::Left);
    setting = Setting(
        s, p, slider, Span(0.66f, bottom + kSliderInset, 0.92f, bottom + kRowHeight - kSliderInset),
        static_cast<float>(range.first), static_cast<float>(range.last), true, [this, &value](float v) {
          value = v;
          CaptionValues();
        });
    thumb = setting->handleRect;
  };
  row("HudScaleText", "HudScaleSlider", 0.3f, keys::kHudScales, set.hudScale, m.HudScaleText,
      m.HudScaleSlider, m.ThumbHudScale);
  row("ColourVisionText", "ColourVisionSlider", 0.17f, keys::kSwitch, set.colourVision, m.ColourVisionText,
      m.ColourVisionSlider, m.ThumbColourVision);
  row("SafeAreaText", "SafeAreaSlider", 0.04f, keys::kSafeAreas, set.safeArea, m.SafeAreaText,
      m.SafeAreaSlider, m.ThumbSafeArea);
}

void SoundTab::Layout(const GarageLayout& l) {
  const menuSound& s = ui;
  Width(Root(root_), l.soundMenu);
  for (Widget* t : {s.ThumbSound, s.ThumbMusic, s.ThumbHudScale, s.ThumbColourVision, s.ThumbSafeArea})
    Width(t, l.soundThumb);
  for (Text* t : {s.Sound, s.Hud}) Font(t, l.tabTitle);
  for (Text* t : {s.SoundText, s.MusicText, s.HudScaleText, s.ColourVisionText, s.SafeAreaText})
    Font(t, l.soundTexts);
}

void SoundTab::Caption(bool ru) {
  // The Latin M in "Mузыка" is as the game has always shown it.
  const Bilingual captions[] = {
      {ui.Sound, "звук в игре", "sound in the game"},
      {ui.SoundText, "Звуки", "Sounds"},
      {ui.MusicText, "Mузыка", "Music"},
      {ui.Hud, "приборы и кнопки", "HUD and controls"},
      {ui.ColourVisionText, "Метки цвета", "Colour marks"},
  };
  SetCaptions(captions, ru);
  russian_ = ru;
  CaptionValues();
}

void SoundTab::CaptionValues() {
  const GarageSettings& set = garage_.settings;
  auto percent = [](float v) { return std::to_string(static_cast<int>(v)) + "%"; };
  SetText(ui.HudScaleText, (russian_ ? "Размер " : "Size ") + percent(set.hudScale));
  SetText(ui.SafeAreaText, (russian_ ? "Отступ " : "Edge margin ") + percent(set.safeArea));
}

void SoundTab::ShowSettings(const GarageSettings& loaded) {
  SetValue(ui.SoundSlider, loaded.sound);
  SetValue(ui.HudScaleSlider, loaded.hudScale);
  SetValue(ui.ColourVisionSlider, loaded.colourVision);
  SetValue(ui.SafeAreaSlider, loaded.safeArea);
}

}  // namespace rv::garage
