#include "GraphicsTab.h"

#include <string>

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/GraphicsSettings.h"
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"

namespace rv::garage {

namespace {
constexpr float kQualityLevels = 4.0f;
constexpr int kLowestFreeQuality = 2;  // below it the effects are off and locked
constexpr int kEffects = 4;
constexpr float kRow = 0.105f;  // of the panel's height, one effect or the frame cap
constexpr float kEffectsTop = 0.55f;
constexpr float kEffectsBottom = kEffectsTop - kRow * kEffects;
const Color kCover{0.05f, 0.06f, 0.08f, 0.72f};
}  // namespace

void GraphicsTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsGraphic");
  menuGraphic& m = ui;
  GameObject* p = root_;
  GarageSettings& set = garage_.settings;
  m.Graphic = Label(s, p, "Graphic", Span(0.05f, 0.86f, 0.95f, 0.98f), kAccent);
  m.QualityText = Label(s, p, "QualityText", Span(0.06f, 0.76f, 0.95f, 0.85f), kWhite, TextAlign::Left);
  m.QualitySlider = Setting(s, p, "QualitySlider", Span(0.08f, 0.69f, 0.92f, 0.74f), 0.0f, kQualityLevels,
                            true, [this, &set](float v) {
                              set.graphic = v;
                              Apply();
                            });
  m.QualityThumb = m.QualitySlider->handleRect;
  Text** levels[] = {&m.Q1, &m.Q2, &m.Q3, &m.Q4, &m.Q5};
  for (int i = 0; i < 5; ++i) *levels[i] = ScaleLabel(s, p, 0.08f, 0.92f, 0.56f, 0.68f, i, 5);
  struct Effect {
    Text** text;
    Slider** slider;
    Widget** thumb;
    float* value;
  };
  const Effect effects[kEffects] = {{&m.ShadowText, &m.ShadowSlider, &m.ThumbShadow, &set.shadow},
                                    {&m.ShaftsText, &m.ShaftsSlider, &m.ThumbShafts, &set.shaft},
                                    {&m.SkidsText, &m.SkidsSlider, &m.ThumbSkids, &set.skid},
                                    {&m.SmokeText, &m.SmokeSlider, &m.ThumbSmoke, &set.smoke}};
  // The effects, each a switch, then the frame cap with a stop for each of its values.
  const Effect rows[kEffects + 1] = {effects[0],
                                     effects[1],
                                     effects[2],
                                     effects[3],
                                     {&m.FrameCapText, &m.FrameCapSlider, &m.ThumbFrameCap, &set.frameCap}};
  for (int i = 0; i <= kEffects; ++i) {
    const float top = kEffectsTop - kRow * static_cast<float>(i);
    const Effect& e = rows[i];
    const float last = i < kEffects ? 1.0f : static_cast<float>(std::size(keys::kFrameCaps) - 1);
    *e.text = Label(s, p, "Effect", Span(0.06f, top - kRow, 0.62f, top), kWhite, TextAlign::Left);
    *e.slider = Setting(s, p, "EffectSlider", Span(0.7f, top - kRow * 0.7f, 0.9f, top - kRow * 0.3f), 0.0f,
                        last, true, [this, value = e.value](float v) {
                          *value = v;
                          Apply();
                        });
    *e.thumb = (*e.slider)->handleRect;
  }
  // Stops the fingers from reaching the effects while the quality is too low for them.
  m.Lock = Picture(s, p, "Lock", Span(0.03f, kEffectsBottom - 0.01f, 0.97f, kEffectsTop + 0.01f), kCover);
  Picture(s, &m.Lock->gameObject(), "Padlock", Span(0.42f, 0.3f, 0.58f, 0.7f), kWhite, PadlockSprite())
      ->raycastTarget = false;
  m.Lock->SetShown(false);
  m.graphicsSettings = s.CreateObject("Grafony")->AddComponent<GraphicsSettings>();
}

void GraphicsTab::Layout(const GarageLayout& l) {
  const menuGraphic& g = ui;
  Width(Root(root_), l.graphicsMenu);
  Width(g.QualityThumb, l.qualityThumb);
  for (Widget* t : {g.ThumbShadow, g.ThumbShafts, g.ThumbSkids, g.ThumbSmoke, g.ThumbFrameCap})
    Width(t, l.effectThumb);
  Font(g.Graphic, l.tabTitle);
  Font(g.QualityText, l.qualityText);
  for (Text* t : {g.Q1, g.Q2, g.Q3, g.Q4, g.Q5}) Font(t, l.qualityLabels);
  for (Text* t : {g.ShadowText, g.ShaftsText, g.SkidsText, g.SmokeText, g.FrameCapText})
    Font(t, l.effectTexts);
}

void GraphicsTab::Caption(bool ru) {
  const menuGraphic& g = ui;
  // The Russian scale's long names take two lines: on one they would run into their neighbours.
  const Bilingual captions[] = {
      {g.Graphic, "графика", "graphics"},
      {g.QualityText, "Качество", "Quality"},
      {g.Q1, "очень\nнизкое", "very low"},
      {g.Q2, "низкое", "low"},
      {g.Q3, "среднее", "medium"},
      {g.Q4, "высокое", "high"},
      {g.Q5, "очень\nвысокое", "very high"},
      {g.ShadowText, "Тени", "Shadows"},
      {g.ShaftsText, "Лучи света", "Sun shafts"},
      {g.SkidsText, "Следы шин", "Skid marks"},
      {g.SmokeText, "Дым", "Smoke"},
  };
  SetCaptions(captions, ru);
  russian_ = ru;
  CaptionFrameCap();
}

void GraphicsTab::CaptionFrameCap() {
  SetText(ui.FrameCapText, std::string(russian_ ? "Кадров в секунду: " : "Frame cap: ") +
                               std::to_string(FrameCapOf(garage_.settings)));
}

void GraphicsTab::Opened() {
  if (garage_.settings.graphic < kLowestFreeQuality) garage::Show(ui.Lock, true);
}

void GraphicsTab::ShowSettings(const GarageSettings& loaded) {
  const menuGraphic& g = ui;
  SetValue(g.QualitySlider, loaded.graphic);
  SetValue(g.ShadowSlider, loaded.shadow);
  SetValue(g.ShaftsSlider, loaded.shaft);
  SetValue(g.SkidsSlider, loaded.skid);
  SetValue(g.SmokeSlider, loaded.smoke);
  SetValue(g.FrameCapSlider, loaded.frameCap);
}

void GraphicsTab::Apply() {
  menuGraphic& g = ui;
  GarageSettings& settings = garage_.settings;
  const bool locked = settings.graphic < kLowestFreeQuality;
  garage::Show(g.Lock, locked);
  if (locked) {
    for (Slider* effect : {g.ShadowSlider, g.ShaftsSlider, g.SkidsSlider, g.SmokeSlider})
      SetValue(effect, 0.0f);
    settings.shadow = settings.shaft = settings.skid = settings.smoke = 0.0f;
  }
  if (!g.graphicsSettings) return;
  g.graphicsSettings->graphic = static_cast<int>(settings.graphic);
  g.graphicsSettings->shadow = static_cast<int>(settings.shadow);
  g.graphicsSettings->shaft = static_cast<int>(settings.shaft);
  g.graphicsSettings->frameCap = FrameCapOf(settings);
  g.graphicsSettings->SetGraphics();
  CaptionFrameCap();
}

}  // namespace rv::garage
