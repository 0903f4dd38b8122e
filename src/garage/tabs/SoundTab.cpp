#include "SoundTab.h"

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

void SoundTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsSound");
  menuSound& m = ui;
  GameObject* p = root_;
  GarageSettings& set = garage_.settings;
  m.Sound = Label(s, p, "Sound", Span(0.05f, 0.82f, 0.95f, 0.97f), kAccent);
  m.SoundText = Label(s, p, "SoundText", Span(0.08f, 0.55f, 0.6f, 0.72f), kWhite, TextAlign::Left);
  m.SoundSlider = Setting(s, p, "SoundSlider", Span(0.66f, 0.6f, 0.92f, 0.67f), 0.0f, 1.0f, true,
                          [&set](float v) { set.sound = v; });
  m.ThumbSound = m.SoundSlider->handleRect;
  m.MusicText = Label(s, p, "MusicText", Span(0.08f, 0.3f, 0.6f, 0.47f), kWhite, TextAlign::Left);
  // Laid out and captioned; the game has no music to set.
  m.MusicSlider = DragSlider(s, p, "MusicSlider", Span(0.66f, 0.35f, 0.92f, 0.42f), 0.0f, 1.0f, kAccent);
  m.ThumbMusic = m.MusicSlider->handleRect;
}

void SoundTab::Layout(const GarageLayout& l) {
  const menuSound& s = ui;
  Width(Root(root_), l.soundMenu);
  for (Widget* t : {s.ThumbSound, s.ThumbMusic}) Width(t, l.soundThumb);
  Font(s.Sound, l.tabTitle);
  for (Text* t : {s.SoundText, s.MusicText}) Font(t, l.soundTexts);
}

void SoundTab::Caption(bool ru) {
  // The Latin M in "Mузыка" is as the game has always shown it.
  const Bilingual captions[] = {
      {ui.Sound, "звук в игре", "sound in the game"},
      {ui.SoundText, "Звуки", "Sounds"},
      {ui.MusicText, "Mузыка", "Music"},
  };
  SetCaptions(captions, ru);
}

void SoundTab::ShowSettings(const GarageSettings& loaded) { SetValue(ui.SoundSlider, loaded.sound); }

}  // namespace rv::garage
