#include "content/garage/GarageTabs.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/garage/ContactSettings.h"
#include "content/garage/GarageLook.h"
#include "garage/Garage.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Scrollbar.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/GraphicsSettings.h"
#include "ui/ColorPalette.h"
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"

namespace rv::content {

namespace {

const Color kDim{0.75f, 0.78f, 0.82f, 1.0f};
const Color kDarkText{0.1f, 0.1f, 0.12f, 1.0f};
const Color kCover{0.05f, 0.06f, 0.08f, 0.72f};
const Color kLightCover{0.05f, 0.06f, 0.08f, 0.35f};
const Color kBought{0.25f, 0.85f, 0.35f, 1.0f};
constexpr int kCircleSides = 20;

// Each tab hangs under the tab row at the right of the usable width; their widths come from the
// garage's layout. Heights as shares of the screen.
constexpr float kTabTop = 0.86f;
constexpr float kTabBottom = 0.31f;
constexpr float kListBottom = 0.5f;

// Drive-mode sliders span these ranges: the sensitivities reach from the comfort preset to full.
constexpr float kGearboxModes = 2.0f;
constexpr float kAidLevels = 2.0f;
constexpr float kLeastSensitivity = 0.3f;
constexpr float kQualityLevels = 4.0f;

std::vector<Vec2> Circle(const Vec2& centre, float radius) {
  std::vector<Vec2> points;
  for (int i = 0; i < kCircleSides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kCircleSides;
    points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

// Shapes alone, with no rectangle behind them.
std::shared_ptr<Sprite> Shapes() {
  auto s = std::make_shared<Sprite>();
  s->fill = Color(0.0f);
  return s;
}

// A tick, for what is bought.
std::shared_ptr<const Sprite> CheckSprite() {
  auto s = Shapes();
  s->shapes.push_back({{{0.12f, 0.52f}, {0.26f, 0.38f}, {0.46f, 0.6f}, {0.38f, 0.76f}}, kWhite});
  s->shapes.push_back({{{0.38f, 0.76f}, {0.3f, 0.62f}, {0.74f, 0.16f}, {0.88f, 0.3f}}, kWhite});
  return s;
}

std::shared_ptr<const Sprite> DotSprite() {
  auto s = Shapes();
  s->shapes.push_back({Circle(Vec2(0.5f), 0.5f), kWhite});
  return s;
}

// A slot's frame: a thin rounded outline, tinted green for the chosen option.
std::shared_ptr<const Sprite> FrameSprite() {
  auto s = std::make_shared<Sprite>();
  s->rounding = 0.12f;
  s->outline = 0.03f;
  return s;
}

struct Builder {
  Scene& s;
  Garage& g;

  static GameObject* Root(Widget* w) { return &w->gameObject(); }

  // A tab's panel, hidden until its button opens it.
  GameObject* Panel(GameObject* canvas, const char* name, float bottom = kTabBottom) {
    Image* p = Picture(s, canvas, name,
                       Place{Vec2(0.5f, bottom), Vec2(0.5f, kTabTop), Vec2(0.0f), Vec2(1.0f, 1.0f)}, kPanel);
    g.UI.ButtonSetts.menus.push_back(Root(p));
    Root(p)->SetActive(false);
    return Root(p);
  }

  Text* Caption(GameObject* parent, const char* name, const Place& place, TextAlign align = TextAlign::Center,
                const Color& color = kWhite) {
    return Label(s, parent, name, place, color, align);
  }

  // A slider the player drags; its changes (in whole steps where `whole`) go to `changed`.
  Slider* Setting(GameObject* parent, const char* name, const Place& place, float lo, float hi, bool whole,
                  std::function<void(float)> changed) {
    Slider* slider = DragSlider(s, parent, name, place, lo, hi, kAccent);
    slider->onValueChanged = [slider, whole, changed = std::move(changed)](float v) {
      if (whole && v != std::round(v)) {
        slider->SetValue(std::round(v));
        return;
      }
      changed(v);
    };
    return slider;
  }

  void TabButtons() {
    buttSetts& b = g.UI.ButtonSetts;
    Image** images[] = {&b.graph, &b.sound, &b.lang, &b.info, &b.mode, &b.color, &b.wheel, &b.tuning};
    Text** captions[] = {&b.graphText, &b.soundText, &b.langText,  &b.infoText,
                         &b.modeText,  &b.colorText, &b.wheelText, &b.tuningText};
    const char* names[] = {"TabGraphics", "TabSound", "TabLanguage", "TabInfo",
                           "TabMode",     "TabColor", "TabWheels",   "TabTuning"};
    Garage* garage = &g;
    for (int k = 0; k < 8; ++k) {
      // Placed across the row by the garage's layout.
      *images[k] = PushButton(
          s, b.ElementsButtonSetts, names[k], Place{Vec2(0.5f, 0.12f), Vec2(0.5f, 0.88f)}, kButton,
          [garage, k] { garage->ButtonSets(k + Garage::kGraphicsTab); }, captions[k]);
    }
  }

  void GraphicsTab(GameObject* canvas) {
    menuGraphic& m = g.UI.MenuGraphics;
    m.ElementsGraphic = Panel(canvas, "ElementsGraphic");
    GameObject* p = m.ElementsGraphic;
    GarageSettings& set = g.settings;
    Garage* garage = &g;
    m.Graphic = Caption(p, "Graphic", Span(0.05f, 0.86f, 0.95f, 0.98f), TextAlign::Center, kAccent);
    m.QualityText = Caption(p, "QualityText", Span(0.06f, 0.76f, 0.95f, 0.85f), TextAlign::Left);
    m.QualitySlider = Setting(p, "QualitySlider", Span(0.08f, 0.69f, 0.92f, 0.74f), 0.0f, kQualityLevels,
                              true, [garage, &set](float v) {
                                set.graphic = v;
                                garage->graphics();
                              });
    m.QualityThumb = m.QualitySlider->handleRect;
    Text** levels[] = {&m.Q1, &m.Q2, &m.Q3, &m.Q4, &m.Q5};
    for (int i = 0; i < 5; ++i) {
      const float x = 0.08f + 0.84f * static_cast<float>(i) / kQualityLevels;
      *levels[i] = Caption(p, "Q", Span(x - 0.1f, 0.6f, x + 0.1f, 0.67f), TextAlign::Center, kDim);
    }
    struct Effect {
      Text** text;
      Slider** slider;
      Widget** thumb;
      float* value;
    };
    const Effect effects[] = {{&m.ShadowText, &m.ShadowSlider, &m.ThumbShadow, &set.shadow},
                              {&m.ShaftsText, &m.ShaftsSlider, &m.ThumbShafts, &set.shaft},
                              {&m.SkidsText, &m.SkidsSlider, &m.ThumbSkids, &set.skid},
                              {&m.SmokeText, &m.SmokeSlider, &m.ThumbSmoke, &set.smoke}};
    constexpr float kRow = 0.13f;
    for (int i = 0; i < 4; ++i) {
      const float top = 0.55f - kRow * static_cast<float>(i);
      const Effect& e = effects[i];
      *e.text = Caption(p, "Effect", Span(0.06f, top - kRow, 0.62f, top), TextAlign::Left);
      *e.slider = Setting(p, "EffectSlider", Span(0.7f, top - kRow * 0.7f, 0.9f, top - kRow * 0.3f), 0.0f,
                          1.0f, true, [garage, value = e.value](float v) {
                            *value = v;
                            garage->graphics();
                          });
      *e.thumb = (*e.slider)->handleRect;
    }
    // Stops the fingers from reaching the effects while the quality is too low for them.
    m.Lock = Picture(s, p, "Lock", Span(0.03f, 0.02f, 0.97f, 0.56f), kCover);
    Picture(s, Root(m.Lock), "Padlock", Span(0.42f, 0.3f, 0.58f, 0.7f), kWhite, PadlockSprite())
        ->raycastTarget = false;
    m.Lock->SetShown(false);
    m.grafony = s.CreateObject("Grafony")->AddComponent<GraphicsSettings>();
  }

  void SoundTab(GameObject* canvas) {
    menuSound& m = g.UI.MenuSound;
    m.ElementsSound = Panel(canvas, "ElementsSound");
    GameObject* p = m.ElementsSound;
    GarageSettings& set = g.settings;
    m.Sound = Caption(p, "Sound", Span(0.05f, 0.82f, 0.95f, 0.97f), TextAlign::Center, kAccent);
    m.SoundText = Caption(p, "SoundText", Span(0.08f, 0.55f, 0.6f, 0.72f), TextAlign::Left);
    m.SoundSlider = Setting(p, "SoundSlider", Span(0.66f, 0.6f, 0.92f, 0.67f), 0.0f, 1.0f, true,
                            [&set](float v) { set.sound = v; });
    m.ThumbSound = m.SoundSlider->handleRect;
    m.MusicText = Caption(p, "MusicText", Span(0.08f, 0.3f, 0.6f, 0.47f), TextAlign::Left);
    // Laid out and captioned; the game has no music to set.
    m.MusicSlider = DragSlider(s, p, "MusicSlider", Span(0.66f, 0.35f, 0.92f, 0.42f), 0.0f, 1.0f, kAccent);
    m.ThumbMusic = m.MusicSlider->handleRect;
  }

  void LanguageTab(GameObject* canvas) {
    menuLang& m = g.UI.MenuLang;
    m.ElementsLang = Panel(canvas, "ElementsLang");
    GameObject* p = m.ElementsLang;
    Garage* garage = &g;
    m.SellLang = Caption(p, "SellLang", Span(0.05f, 0.82f, 0.95f, 0.97f), TextAlign::Center, kAccent);
    m.Russ = PushButton(
        s, p, "Russ", Span(0.1f, 0.5f, 0.9f, 0.7f), kWhite,
        [garage] { garage->MenuLanguage(keys::kRussian); }, &m.RussLang);
    m.Eng = PushButton(
        s, p, "Eng", Span(0.1f, 0.22f, 0.9f, 0.42f), kWhite,
        [garage] { garage->MenuLanguage(keys::kEnglish); }, &m.EngLang);
  }

  void InfoTab(GameObject* canvas) {
    menuInfo& m = g.UI.MenuInfo;
    m.ElementsInfo = Panel(canvas, "ElementsInfo");
    GameObject* p = m.ElementsInfo;
    Garage* garage = &g;
    m.Info = Caption(p, "Info", Span(0.05f, 0.85f, 0.95f, 0.98f), TextAlign::Center, kAccent);
    m.APP = Caption(p, "APP", Span(0.05f, 0.72f, 0.95f, 0.84f), TextAlign::Center, kGold);
    m.APP->text = kApplicationName;
    m.version = Caption(p, "version", Span(0.05f, 0.62f, 0.95f, 0.71f), TextAlign::Center, kDim);
    PushButton(
        s, p, "Mail", Span(0.06f, 0.44f, 0.94f, 0.57f), kButton,
        [garage] { garage->Information(Garage::kMailLink); }, &m.GmailText);
    m.GmailText->text = kContactMail;
    PushButton(
        s, p, "Social", Span(0.06f, 0.26f, 0.94f, 0.39f), kButton,
        [garage] { garage->Information(Garage::kSocialLink); }, &m.VkText);
    m.VkText->text = kSocialPageCaption;
    PushButton(
        s, p, "Agreement", Span(0.06f, 0.05f, 0.94f, 0.19f), kButton,
        [garage] { garage->Information(Garage::kWithdraw); }, &m.TextAgree);
    g.ContactMail = kContactMail;
    g.SocialPage = kSocialPage;
  }

  void ModeTab(GameObject* canvas) {
    menuMode& m = g.UI.MenuMode;
    m.ElementsMode = Panel(canvas, "ElementsMode");
    GameObject* p = m.ElementsMode;
    Garage* garage = &g;
    GarageSettings& set = g.settings;
    Image** presets[] = {&m.Comfort, &m.Sport, &m.Manual};
    Text** presetTexts[] = {&m.TextComfort, &m.TextSport, &m.TextManual};
    for (int i = 0; i < 3; ++i) {
      const float x0 = 0.04f + 0.32f * static_cast<float>(i);
      // White, so that the chosen preset's tint shows.
      *presets[i] = PushButton(
          s, p, "Preset", Span(x0, 0.85f, x0 + 0.28f, 0.97f), kWhite, [garage, i] { garage->DriveMode(i); },
          presetTexts[i]);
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
    const Row rows[] = {
        {&m.TextGearBox,
         &m.SliderGearBox,
         &m.ThumbGearBox,
         &m.FillGearBox,
         0.0f,
         kGearboxModes,
         true,
         &set.gearbox,
         {&m.gear1, &m.gear2, &m.gear3}},
        {&m.TextAccel,
         &m.SliderSensAccel,
         &m.ThumbAccel,
         &m.FillAccel,
         kLeastSensitivity,
         1.0f,
         false,
         &set.accel,
         {&m.accel1, &m.accel2}},
        {&m.TextBrake,
         &m.SliderSensBrake,
         &m.ThumbBrake,
         &m.FillBrake,
         kLeastSensitivity,
         1.0f,
         false,
         &set.brake,
         {&m.brake1, &m.brake2}},
        {&m.TextStabilizationSystem,
         &m.SliderSystemControl,
         &m.ThumbSystemControl,
         &m.FillSystemControl,
         0.0f,
         kAidLevels,
         true,
         &set.esp,
         {&m.stab1, &m.stab2, &m.stab3}},
    };
    constexpr float kRow = 0.2f;
    for (int i = 0; i < 4; ++i) {
      const Row& r = rows[i];
      const float top = 0.8f - kRow * static_cast<float>(i);
      *r.title = Caption(p, "ModeText", Span(0.06f, top - 0.07f, 0.94f, top), TextAlign::Left);
      *r.slider = Setting(p, "ModeSlider", Span(0.08f, top - 0.12f, 0.92f, top - 0.08f), r.lo, r.hi, r.whole,
                          [value = r.value](float v) { *value = v; });
      *r.thumb = (*r.slider)->handleRect;
      *r.fill = dynamic_cast<Image*>((*r.slider)->fillRect);
      const size_t n = r.ticks.size();
      for (size_t t = 0; t < n; ++t) {
        const float x = 0.08f + 0.84f * static_cast<float>(t) / static_cast<float>(n - 1);
        *r.ticks[t] =
            Caption(p, "Tick", Span(x - 0.12f, top - 0.19f, x + 0.12f, top - 0.13f), TextAlign::Center, kDim);
      }
    }
    m.LockSliders = Picture(s, p, "LockSliders", Span(0.03f, 0.02f, 0.97f, 0.82f), kLightCover);
  }

  void ColorTab(GameObject* canvas) {
    menuColor& m = g.UI.MenuColor;
    m.Colors = Panel(canvas, "Colors");
    GameObject* p = m.Colors;
    Garage* garage = &g;
    auto* palette = AddWidget<DragArea>(s, p, "ColorPalette", Place{Vec2(0.5f, 0.58f), Vec2(0.5f, 0.58f)});
    palette->picture = ColorPalette();
    palette->onDrag = [garage] { garage->ChangheColor(1); };
    m.ColorPalette = palette;
    m.ColorThumb =
        Picture(s, Root(palette), "ColorThumb", Place{Vec2(0.5f), Vec2(0.5f)}, kWhite, DotSprite());
    m.ColorThumb->raycastTarget = false;
    m.ColorThumb->SetShown(false);
    m.BuyColor = PushButton(
        s, p, "BuyColor", Span(0.1f, 0.04f, 0.9f, 0.15f), kAccent, [garage] { garage->ChangheColor(2); },
        &m.TextBuyColor);
    m.ColorCheck = Picture(s, p, "ColorCheck", Span(0.4f, 0.42f, 0.6f, 0.74f), kBought, CheckSprite());
    m.ColorLock = Picture(s, p, "ColorLock", Span(0.4f, 0.42f, 0.6f, 0.74f), kWhite, PadlockSprite());
    for (Image* i : {m.ColorCheck, m.ColorLock}) {
      i->raycastTarget = false;
      i->SetShown(false);
    }
  }

  SlotWidgets Slot(GameObject* content, const std::string& buyName, std::function<void()> onBuy) {
    // Hangs from the content's top; the garage's layout gives its width, height and place.
    Widget* root =
        Group(s, content, "Slot", Place{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(0.5f, 1.0f)});
    GameObject* o = Root(root);
    Image* frame = Picture(s, o, "ramka", Span(0.0f, 0.0f, 1.0f, 1.0f), kWhite, FrameSprite());
    frame->raycastTarget = false;
    Text* caption = nullptr;
    PushButton(s, o, buyName.c_str(), Span(0.06f, 0.03f, 0.94f, 0.22f), kButton, std::move(onBuy), &caption);
    Text* xp = Caption(o, "xp", Span(0.0f, 0.24f, 1.0f, 0.38f), TextAlign::Center, kGold);
    Image* lock = Picture(s, o, "lock", Span(0.62f, 0.74f, 0.96f, 0.97f), kWhite, PadlockSprite());
    Image* chek = Picture(s, o, "chek", Span(0.62f, 0.74f, 0.96f, 0.97f), kBought, CheckSprite());
    lock->raycastTarget = chek->raycastTarget = false;
    return {root, frame, lock, chek, xp, caption};
  }

  // A list that scrolls sideways over kTuningSlots slots; `slot` fills one slot's record.
  template <class Record>
  void List(GameObject* canvas, const char* name, GameObject*& root, Widget*& content, Widget*& viewport,
            Scrollbar*& scroll, std::vector<Record>& slots, const std::function<void(int, Record&)>& slot) {
    root = Panel(canvas, name, kListBottom);
    auto* view = AddWidget<ScrollView>(s, root, "Viewport", Span(0.02f, 0.1f, 0.98f, 0.97f));
    view->horizontal = true;
    view->vertical = false;
    viewport = view;
    content = Group(s, Root(view), "Content", Place{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f)});
    view->content = content;
    scroll = AddWidget<Scrollbar>(s, root, "Scroll", Span(0.02f, 0.02f, 0.98f, 0.02f));
    scroll->direction = SlideDirection::LeftToRight;
    scroll->handleRect = Picture(s, Root(scroll), "Thumb", Span(0.0f, 0.0f, 1.0f, 1.0f), kDim);
    view->horizontalScrollbar = scroll;
    slots.resize(kTuningSlots);
    for (int i = 0; i < kTuningSlots; ++i) slot(i, slots[static_cast<size_t>(i)]);
  }

  void WheelsTab(GameObject* canvas) {
    menuWheels& m = g.UI.MenuWheels;
    Garage* garage = &g;
    List<Wheels>(canvas, "ElementsWheels", m.ElementsWheels, m.Сontent, m.Viewport, m.Scroll, m.wheels,
                 [this, garage, &m](int i, Wheels& w) {
                   const SlotWidgets parts = Slot(Root(m.Сontent), "BuyWheel" + std::to_string(i),
                                                  [garage, i] { garage->BuyWheel(i); });
                   w.Wheel = parts.root;
                   // Square in a slot 0.133 by 0.25 screen heights.
                   w.imageWheels =
                       Picture(s, Root(parts.root), "image", Span(0.08f, 0.44f, 0.92f, 0.89f), kWhite);
                   w.imageWheels->raycastTarget = false;
                   w.ramkaWheels = parts.frame;
                   w.lockWheels = parts.lock;
                   w.chekWheels = parts.chek;
                   w.xp = parts.xp;
                   w.txtBuyWheels = parts.buy;
                 });
  }

  void TuningTab(GameObject* canvas) {
    menuTuning& m = g.UI.MenuTuning;
    Garage* garage = &g;
    List<Stages>(
        canvas, "ElementsTuning", m.ElementsTuning, m.Сontent, m.Viewport, m.Scroll, m.stages,
        [this, garage, &m](int i, Stages& st) {
          const SlotWidgets parts =
              Slot(Root(m.Сontent), "BuyStage" + std::to_string(i), [garage, i] { garage->BuyStage(i); });
          st.Stage = parts.root;
          st.imageStages = Picture(s, Root(parts.root), "image", Span(0.08f, 0.42f, 0.92f, 0.9f), kButton);
          st.imageStages->raycastTarget = false;
          st.st =
              Caption(Root(st.imageStages), "st", Span(0.0f, 0.0f, 1.0f, 1.0f), TextAlign::Center, kAccent);
          st.st->text = "STAGE " + std::to_string(i);
          st.ramkaStages = parts.frame;
          st.lockStages = parts.lock;
          st.chekStages = parts.chek;
          st.xp = parts.xp;
          st.txtBuyStages = parts.buy;
        });
  }
};

}  // namespace

void BuildGarageTabs(Widget& canvas, Garage& garage) {
  Builder b{canvas.scene(), garage};
  GameObject* root = &canvas.gameObject();
  b.TabButtons();
  b.GraphicsTab(root);
  b.SoundTab(root);
  b.LanguageTab(root);
  b.InfoTab(root);
  b.ModeTab(root);
  b.ColorTab(root);
  b.WheelsTab(root);
  b.TuningTab(root);
}

}  // namespace rv::content
