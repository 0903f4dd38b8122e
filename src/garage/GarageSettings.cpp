// The garage's settings: the tab row and its switching, the graphics, sound, language, info and
// drive-mode tabs, and the texts of the settings and tuning widgets in both languages.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "garage/CarUpgrades.h"
#include "garage/Garage.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/GraphicsSettings.h"

namespace rv {

using namespace garage;

namespace {

// Compared by number in ButtonSets, so the tabs that need an owned car must stay last in the
// numbering; a free tab numbered after this one would be locked too.
constexpr int kFirstCarTab = Garage::kColorTab;  // this tab and those after it need an owned car
constexpr int kLowestFreeQuality = 2;            // below it the effects are off and locked

// The chosen language's button and caption, and the other one's.
const Color kChosenCaption = ColorFromBytes(32, 128, 218);
// The colour is rebuilt channel by channel because ColorFromBytes is given just three bytes here,
// while the unchosen button also needs its alpha lowered to 0.82.
const Color kOtherButton{ColorFromBytes(228, 228, 228).r, ColorFromBytes(228, 228, 228).g,
                         ColorFromBytes(228, 228, 228).b, 0.82f};
const Color kOtherCaption{ColorFromBytes(50, 50, 50).r, ColorFromBytes(50, 50, 50).g,
                          ColorFromBytes(50, 50, 50).b, 0.82f};

// Drive-mode presets.
const Color kPresetHighlight = ColorFromBytes(255, 158, 59);
const Color kManualFill = ColorFromBytes(109, 180, 255);
// These numbers are what DriveMode receives and keeps in driveMode, so renumbering them would
// change what a bound button or a kept mode means.
enum Preset { kComfort = 0, kSport = 1, kManualPreset = 2 };
struct PresetValues {
  float gearbox, accel, brake, stability;
};
// Filled by position, so the order must match PresetValues. The two presets differ in gearbox and
// pedals and share the same stability value.
constexpr PresetValues kComfortValues{0.0f, 0.82f, 0.46f, 2.0f};
constexpr PresetValues kSportValues{1.0f, 1.0f, 1.0f, 2.0f};

// One text of the screen in both languages.
struct Caption {
  Text* widget;
  const char* ru;
  const char* en;
};

// A missing object gives null instead of a crash; a caller that dereferences the result must check
// it, as the tab loop in SettingsRect does.
Widget* Root(GameObject* o) { return o ? o->GetComponent<Widget>() : nullptr; }

// Indexes both the image and the caption array in SettingsRect, so the three must change together.
constexpr int kTabCount = 8;
constexpr float kTabShare = 0.94f;         // of a tab's share of the row: the rest is the gap
constexpr float kCaptionPerWidth = 0.18f;  // the largest caption font that fits "language" in a tab
constexpr float kTabMargin = 0.012f;       // screen heights between an open tab and the usable edge

}  // namespace

// Applies the figures in layout_ to the tab row and the settings tabs, so layout_ must already
// hold the current screen's figures. Sizes and positions are set outright, not added to, so
// running it again after a change of screen is harmless.
void Garage::SettingsRect() {
  const GarageLayout& l = layout_;
  const buttSetts& b = UI.ButtonSetts;
  menuGraphic& g = UI.MenuGraphics;
  menuSound& s = UI.MenuSound;
  menuLang& lang = UI.MenuLang;
  menuInfo& i = UI.MenuInfo;
  menuMode& m = UI.MenuMode;
  menuColor& c = UI.MenuColor;
  // The eight tabs share the usable width; where it cannot hold them at their full width they
  // narrow, and their captions with them, rather than overlap.
  Image* const tabs[] = {b.graph, b.sound, b.lang, b.info, b.mode, b.color, b.wheel, b.tuning};
  Text* const captions[] = {b.graphText, b.soundText, b.langText,  b.infoText,
                            b.modeText,  b.colorText, b.wheelText, b.tuningText};
  // On 1920 × 1080 the pitch is 240 px and a tab gets min(410.4, 225.6) = 225.6 px, which leaves
  // the gap between neighbours. Its caption then gets min(61, 40) = 40.
  const float pitch = static_cast<float>(l.screenWidth) / kTabCount;
  const float tabWidth = std::min(l.tab, kTabShare * pitch);
  for (int k = 0; k < kTabCount; ++k) {
    Width(tabs[k], tabWidth);
    // Subtracting 3.5 centres the eight tabs on the row's anchor: at a pitch of 240 px they run
    // from -840 to 840.
    if (tabs[k]) tabs[k]->anchoredPosition.x = (static_cast<float>(k) - (kTabCount - 1) * 0.5f) * pitch;
    Font(captions[k], std::min(l.tabCaption, static_cast<int>(kCaptionPerWidth * tabWidth)));
  }
  // Each tab hangs at the right of the usable width.
  const float right =
      0.5f * static_cast<float>(l.screenWidth) - kTabMargin * static_cast<float>(l.screenHeight);
  // The loop goes through TabRoot, so the wheels and tuning menus are placed here as well,
  // although their widths are not set in this method.
  for (int tab = kGraphicsTab; tab <= kTuningTab; ++tab)
    if (Widget* w = Root(TabRoot(tab))) w->anchoredPosition.x = right;
  Width(Root(g.ElementsGraphic), l.graphicsMenu);
  Width(g.QualityThumb, l.qualityThumb);
  for (Widget* t : {g.ThumbShadow, g.ThumbShafts, g.ThumbSkids, g.ThumbSmoke}) Width(t, l.effectThumb);
  Width(Root(s.ElementsSound), l.soundMenu);
  for (Widget* t : {s.ThumbSound, s.ThumbMusic}) Width(t, l.soundThumb);
  Width(Root(i.ElementsInfo), l.infoMenu);
  Width(Root(lang.ElementsLang), l.langMenu);
  Width(Root(m.ElementsMode), l.modeMenu);
  for (Widget* t : {m.ThumbGearBox, m.ThumbAccel, m.ThumbBrake, m.ThumbSystemControl}) Width(t, l.modeThumb);
  Width(Root(c.Colors), l.colorMenu);
  if (c.ColorThumb) c.ColorThumb->sizeDelta = Vec2(l.colorThumb);
  // The collider and the picture below both come from l.palette, 320 px at 1080 lines, so changing
  // that one figure keeps the touch area and the picture in step.
  c.ColorPaletteCollider = Vec2(static_cast<float>(l.palette));
  // The picture reaches as far as a pick may: the pick square, centred on it.
  if (c.ColorPalette)
    c.ColorPalette->sizeDelta = Vec2(2.0f * menuColor::kPickReach * static_cast<float>(l.palette));

  for (Text* t : {g.Graphic, s.Sound, i.Info, lang.SellLang}) Font(t, l.tabTitle);
  Font(g.QualityText, l.qualityText);
  for (Text* t : {g.Q1, g.Q2, g.Q3, g.Q4, g.Q5}) Font(t, l.qualityLabels);
  for (Text* t : {g.ShadowText, g.ShaftsText, g.SkidsText, g.SmokeText}) Font(t, l.effectTexts);
  for (Text* t : {s.SoundText, s.MusicText}) Font(t, l.soundTexts);
  Font(i.APP, l.app);
  for (Text* t : {i.version, i.GmailText, i.VkText, i.TextAgree}) Font(t, l.infoSmall);
  for (Text* t : {lang.RussLang, lang.EngLang}) Font(t, l.languages);
  for (Text* t : {m.TextComfort, m.TextSport, m.TextManual}) Font(t, l.modeButtons);
  for (Text* t : {m.TextGearBox, m.TextAccel, m.TextBrake, m.TextStabilizationSystem}) Font(t, l.modeTexts);
  for (Text* t :
       {m.gear1, m.gear2, m.gear3, m.accel1, m.accel2, m.brake1, m.brake2, m.stab1, m.stab2, m.stab3})
    Font(t, l.modeLabels);
  Font(c.TextBuyColor, l.buyColor);
}

// The one place that ties a tab number to its menu; switching, placing and tabOpen all go through
// it, so a new tab needs a case here. An unknown number gives null, as does a root the scene has
// not filled in.
GameObject* Garage::TabRoot(int tab) const {
  switch (tab) {
    case kGraphicsTab:
      return UI.MenuGraphics.ElementsGraphic;
    case kSoundTab:
      return UI.MenuSound.ElementsSound;
    case kLanguageTab:
      return UI.MenuLang.ElementsLang;
    case kInfoTab:
      return UI.MenuInfo.ElementsInfo;
    case kModeTab:
      return UI.MenuMode.ElementsMode;
    case kColorTab:
      return UI.MenuColor.Colors;
    case kWheelsTab:
      return UI.MenuWheels.ElementsWheels;
    case kTuningTab:
      return UI.MenuTuning.ElementsTuning;
    default:
      return nullptr;
  }
}

// Walks through all eight tabs on each press, so opening one closes the others. Pressing the open
// tab's button closes it, and a number outside 1..8 closes everything. A car tab pressed while the
// car on display is not owned opens nothing, yet the tab that was open still closes.
void Garage::ButtonSets(int set) {
  Show(UI.MenuExitNew.ElementsExitNew, false);
  for (int k = kGraphicsTab; k <= kTuningTab; ++k) {
    GameObject* root = TabRoot(k);
    // Shown is asked before anything changes on this tab, which is what turns a second press into
    // a close.
    if (set == k && !Shown(root) && (k < kFirstCarTab || carPay == 1)) {
      Show(root, true);
      OpenTab(k);
      // Skips the closing steps below; without it the tab just opened would be hidden again at
      // once.
      continue;
    }
    Show(root, false);
    // Closing the colour tab, open or not, puts the saved paint back.
    if (k == kColorTab) ChangheColor(0);
  }
}

// Asks the widget itself, so there is no separate flag to keep in step when something else hides
// the menu.
bool Garage::tabOpen(int tab) const { return Shown(TabRoot(tab)); }

// Brings a tab up to date as it opens, since the language, mode or car may have changed while it
// was closed. Sound and info have nothing to refresh.
void Garage::OpenTab(int tab) {
  switch (tab) {
    case kGraphicsTab:
      // This can raise the lock but not lower it; graphics() does both when the quality changes.
      if (settings.graphic < kLowestFreeQuality) Show(UI.MenuGraphics.Lock, true);
      break;
    case kLanguageTab:
      MenuLanguage(Lang);
      break;
    case kModeTab:
      // Reapplying a preset also sets its four sliders again, while the manual mode keeps the
      // player's values.
      DriveMode(driveMode);
      break;
    case kColorTab:
      // Starts the picker from the car's own base colour; without tuning, the previous value
      // stays.
      if (CarSWTuning) UI.MenuColor.ColorValue = CarSWTuning->DefaultBase;
      break;
    case kWheelsTab:
      CheckWheel();
      break;
    case kTuningTab:
      CheckStage();
      break;
    default:
      break;
  }
}

// Enforces the quality rule and then hands the result to the renderer settings. Qualities 0 and 1
// lock the effects and clear them. The cleared values are not remembered, so raising the quality
// later unlocks the sliders at 0.
void Garage::graphics() {
  menuGraphic& g = UI.MenuGraphics;
  const bool locked = settings.graphic < kLowestFreeQuality;
  Show(g.Lock, locked);
  if (locked) {
    for (Slider* effect : {g.ShadowSlider, g.ShaftsSlider, g.SkidsSlider, g.SmokeSlider})
      SetValue(effect, 0.0f);
    // The settings are cleared directly as well, so the result does not depend on the sliders
    // reporting their change.
    settings.shadow = settings.shaft = settings.skid = settings.smoke = 0.0f;
  }
  // Checked this late on purpose of order: the lock and the cleared effects must hold even where
  // there is no grafony to apply them to.
  if (!g.grafony) return;
  // The casts drop fractions, so 2.9 counts as quality 2. The fields must be filled before
  // SetGraphics is called.
  g.grafony->graphic = static_cast<int>(settings.graphic);
  g.grafony->shadow = static_cast<int>(settings.shadow);
  g.grafony->shaft = static_cast<int>(settings.shaft);
  g.grafony->SetGraphics();
}

void Garage::ShowSettings() {
  // The settings tabs' sliders show what was loaded; each change is kept in `settings` until Save.
  const menuGraphic& g = UI.MenuGraphics;
  const menuMode& m = UI.MenuMode;
  // Setting a slider can write back into `settings` while the loop is still running, so the loop
  // reads from this copy; otherwise an early slider could spoil the values meant for later ones.
  const GarageSettings loaded = settings;
  const std::pair<Slider*, float> sliders[] = {
      {g.QualitySlider, loaded.graphic}, {g.ShadowSlider, loaded.shadow},
      {g.ShaftsSlider, loaded.shaft},    {g.SkidsSlider, loaded.skid},
      {g.SmokeSlider, loaded.smoke},     {UI.MenuSound.SoundSlider, loaded.sound},
      {m.SliderGearBox, loaded.gearbox}, {m.SliderSensAccel, loaded.accel},
      {m.SliderSensBrake, loaded.brake}, {m.SliderSystemControl, loaded.esp},
  };
  for (const auto& [slider, value] : sliders) SetValue(slider, value);
  // Undoes whatever the sliders wrote during the loop. It must come before graphics(), which reads
  // `settings` and may clear effects: a loaded quality of 1 with shadow 2 ends with shadow 0.
  settings = loaded;
  graphics();
}

// Lang is stored first because the texts are chosen by it. An unknown number leaves the button
// colours as they were.
void Garage::MenuLanguage(int lng) {
  Lang = lng;
  const menuLang& l = UI.MenuLang;
  if (lng == keys::kRussian || lng == keys::kEnglish) {
    const bool russian = lng == keys::kRussian;
    Tint(russian ? l.Russ : l.Eng, kWhite);
    Tint(russian ? l.Eng : l.Russ, kOtherButton);
    // The double comparison picks the chosen caption in either language: with English, EngLang
    // gives false == false, which is true, and RussLang gives true == false.
    for (Text* caption : {l.RussLang, l.EngLang})
      if (caption) caption->color = (caption == l.RussLang) == russian ? kChosenCaption : kOtherCaption;
  }
  LangGar();
}

// ContactMail must be a bare address, as the scheme is put in front here, while SocialPage must be
// a complete link. Other numbers open nothing.
void Garage::OpenLink(int i) {
  // The addresses are the build's own, never the player's input; the opener takes only links.
  if (i == kMailLink)
    Device::OpenURL("mailto:" + ContactMail);
  else if (i == kSocialLink)
    Device::OpenURL(SocialPage);
}

// Keeps the mode, marks its button and, for a preset, moves the four sliders to its values. A
// number outside the three is still stored but changes no widget.
void Garage::DriveMode(int mod) {
  driveMode = mod;
  if (mod != kComfort && mod != kSport && mod != kManualPreset) return;
  const menuMode& m = UI.MenuMode;
  Tint(m.Comfort, mod == kComfort ? kPresetHighlight : kWhite);
  Tint(m.Sport, mod == kSport ? kPresetHighlight : kWhite);
  Tint(m.Manual, mod == kManualPreset ? kPresetHighlight : kWhite);
  const bool manual = mod == kManualPreset;
  // Manual leaves the sliders where they stand, so it starts from the last preset: after sport the
  // player edits from gearbox 1, accel 1, brake 1 and stability 2.
  if (!manual) {
    const PresetValues& v = mod == kComfort ? kComfortValues : kSportValues;
    SetValue(m.SliderGearBox, v.gearbox);
    SetValue(m.SliderSensAccel, v.accel);
    SetValue(m.SliderSensBrake, v.brake);
    SetValue(m.SliderSystemControl, v.stability);
  }
  for (Image* fill : {m.FillGearBox, m.FillAccel, m.FillBrake, m.FillSystemControl})
    Tint(fill, manual ? kManualFill : kWhite);
  // A preset's sliders stay covered, so its values can be changed just by switching to manual.
  Show(m.LockSliders, !manual);
}

// Rewrites the tab texts from one table, so a new caption needs one row with both languages. With
// an unknown Lang it returns early and the old texts stay. The table is rebuilt on each call
// because it holds the widget pointers as they are at that moment.
void Garage::LangTabs() {
  if (Lang != keys::kRussian && Lang != keys::kEnglish) return;
  const bool ru = Lang == keys::kRussian;
  const buttSetts& b = UI.ButtonSetts;
  const menuGraphic& g = UI.MenuGraphics;
  const menuSound& s = UI.MenuSound;
  const menuLang& l = UI.MenuLang;
  const menuInfo& i = UI.MenuInfo;
  const menuMode& m = UI.MenuMode;
  // The Latin letters in "Cкорость: ", "Mузыка" and "абс/eсп" are as the game has always shown them.
  const Caption captions[] = {
      {b.graphText, "графика", "graphics"},
      {b.soundText, "звук", "sound"},
      {b.langText, "язык", "language"},
      {b.infoText, "инфо", "Info"},
      {b.modeText, "режим", "mode"},
      {b.colorText, "цвет", "color"},
      {b.wheelText, "колеса", "wheels"},
      {b.tuningText, "тюнинг", "tuning"},
      {g.Graphic, "графика", "graphics"},
      {g.QualityText, "Качество", "Quality"},
      {g.Q1, "очень низкое", "very low"},
      {g.Q2, "низкое", "low"},
      {g.Q3, "среднее", "medium"},
      {g.Q4, "высокое", "high"},
      {g.Q5, "очень высокое", "very high"},
      {g.ShadowText, "Тени", "Shadows"},
      {g.ShaftsText, "Лучи света", "Sunshafts"},
      {g.SkidsText, "Следы шин", "Skidmarks"},
      {g.SmokeText, "Дым", "Smoke"},
      {s.Sound, "звук в игре", "sound in the game"},
      {s.SoundText, "Звуки", "Sounds"},
      {s.MusicText, "Mузыка", "Music"},
      {l.SellLang, "выбрать язык", "select language"},
      {l.RussLang, "Русский", "Russian"},
      {l.EngLang, "Английский", "English"},
      {i.Info, "информация", "information"},
      {i.TextAgree, "пользовательское соглашение", "user agreement"},
      {m.TextComfort, "комфорт", "comfort"},
      {m.TextSport, "спорт", "sport"},
      {m.TextManual, "ручной", "manual"},
      {m.TextGearBox, "Режим Трансмиссии", "Mode of Transmisson"},
      {m.gear1, "эконом", "economy"},
      {m.gear2, "спорт", "sport"},
      {m.gear3, "ручной", "manual"},
      {m.TextAccel, "Чувствительность Газа", "Sensitivity Accel"},
      {m.accel1, "слабая", "low"},
      {m.brake1, "слабая", "low"},
      {m.accel2, "высокая", "high"},
      {m.brake2, "высокая", "high"},
      {m.TextBrake, "Чувствительность Тормоза", "Sensitivity Brake"},
      {m.TextStabilizationSystem, "Системы Стабилизации", "Stabilization System"},
      {m.stab1, "выкл", "off"},
      {m.stab2, "абс", "abs"},
      {m.stab3, "абс/eсп", "abs/esp"},
      {UI.MenuColor.TextBuyColor, "Купить цвет $25", "Buy Color $25"},
  };
  for (const Caption& c : captions) SetText(c.widget, ru ? c.ru : c.en);
  // Kept out of the table because the version is joined on at run time, while the table holds
  // pointers to fixed literals.
  SetText(i.version, std::string(ru ? "версия : " : "version : ") + Device::version());
}

}  // namespace rv
