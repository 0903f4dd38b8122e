#include "garage/GarageTabBar.h"

#include <algorithm>

#include "garage/Garage.h"
#include "garage/GarageLayout.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "tabs/GarageTabs.h"
#include "ui/ScreenKit.h"

namespace rv {

using namespace garage;

namespace {

constexpr int kTabCount = GarageTabs::kCount;
constexpr float kTabShare = 0.94f;         // of a tab's share of the row: the rest is the gap
constexpr float kCaptionPerWidth = 0.18f;  // the largest caption font that fits "language" in a tab
constexpr float kTabMargin = 0.012f;       // screen heights between an open tab and the usable edge

}  // namespace

GarageTabBar::GarageTabBar(Garage& garage) : garage_(garage), tabs_(std::make_unique<GarageTabs>(garage)) {}

GarageTabBar::~GarageTabBar() = default;

void GarageTabBar::Build(Scene& s, GameObject* canvas) {
  settingsTabBar& b = ui_;
  b.ElementsSettingsTabBar = &Group(s, canvas, "ElementsButtonSetts", Column(0.87f, 1.0f))->gameObject();
  Image** images[] = {&b.graph, &b.sound, &b.lang,   &b.info,    &b.mode,
                      &b.color, &b.wheel, &b.tuning, &b.controls};
  Text** captions[] = {&b.graphText, &b.soundText, &b.langText,   &b.infoText,    &b.modeText,
                       &b.colorText, &b.wheelText, &b.tuningText, &b.controlsText};
  const char* names[] = {"TabGraphics", "TabSound",  "TabLanguage", "TabInfo",    "TabMode",
                         "TabColor",    "TabWheels", "TabTuning",   "TabControls"};
  Garage* garage = &garage_;
  for (int k = 0; k < kTabCount; ++k) {
    // Placed across the row by Layout.
    *images[k] = PushButton(
        s, b.ElementsSettingsTabBar, names[k], Place{Vec2(0.5f, 0.12f), Vec2(0.5f, 0.88f)}, kButton,
        [garage, k] { garage->ButtonSets(k + Garage::kGraphicsTab); }, captions[k]);
  }
  for (GarageTab* tab : tabs_->all()) tab->Build(s, canvas);
}

void GarageTabBar::Layout(const GarageLayout& l) {
  const settingsTabBar& b = ui_;
  Width(Root(b.ElementsSettingsTabBar), l.settingsTabs);
  // The nine tabs share the usable width; where it cannot hold them at their full width they
  // narrow, and their captions with them, rather than overlap.
  Image* const buttons[] = {b.graph, b.sound, b.lang, b.info, b.mode, b.color, b.wheel, b.tuning, b.controls};
  Text* const captions[] = {b.graphText, b.soundText, b.langText,   b.infoText,    b.modeText,
                            b.colorText, b.wheelText, b.tuningText, b.controlsText};
  const float pitch = static_cast<float>(l.screenWidth) / kTabCount;
  const float tabWidth = std::min(l.tab, kTabShare * pitch);
  for (int k = 0; k < kTabCount; ++k) {
    Width(buttons[k], tabWidth);
    if (buttons[k]) buttons[k]->anchoredPosition.x = (static_cast<float>(k) - (kTabCount - 1) * 0.5f) * pitch;
    Font(captions[k], std::min(l.tabCaption, static_cast<int>(kCaptionPerWidth * tabWidth)));
  }
  // Each tab hangs at the right of the usable width, left of the browsing arrow.
  const float right = (0.5f - GarageLayout::kBrowseArrow) * static_cast<float>(l.screenWidth) -
                      kTabMargin * static_cast<float>(l.screenHeight);
  for (GarageTab* tab : tabs_->all()) {
    if (Widget* w = Root(tab->root())) w->anchoredPosition.x = right;
    tab->Layout(l);
  }
}

bool GarageTabBar::Open(int set, bool carOwned) {
  int k = Garage::kGraphicsTab;
  bool refused = false;
  for (GarageTab* tab : tabs_->all()) {
    const bool asked = set == k++ && !tab->open();
    refused = refused || (asked && tab->forOwnedCar() && !carOwned);
    if (asked && (!tab->forOwnedCar() || carOwned)) {
      tab->Show(true);
      tab->Opened();
      continue;
    }
    tab->Show(false);
    tab->Closed();
  }
  return !refused;
}

void GarageTabBar::CloseAll() {
  for (GarageTab* tab : tabs_->all()) tab->Show(false);
}

void GarageTabBar::ShowSettings() {
  // The settings tabs' sliders show what was loaded; each change is kept in the garage's settings
  // until it saves them.
  const GarageSettings loaded = garage_.settings;
  tabs_->graphics.ShowSettings(loaded);
  tabs_->sound.ShowSettings(loaded);
  tabs_->mode.ShowSettings(loaded);
  garage_.settings = loaded;
  tabs_->graphics.Apply();
}

void GarageTabBar::ShowRow(bool shown) { Show(ui_.ElementsSettingsTabBar, shown); }

void GarageTabBar::Caption(int languageCode) {
  if (languageCode != keys::kRussian && languageCode != keys::kEnglish) return;
  const bool ru = languageCode == keys::kRussian;
  const settingsTabBar& b = ui_;
  const Bilingual captions[] = {
      {b.graphText, "графика", "graphics"},
      {b.soundText, "звук", "sound"},
      {b.langText, "язык", "language"},
      {b.infoText, "инфо", "info"},
      {b.modeText, "режим", "mode"},
      {b.colorText, "цвет", "color"},
      {b.wheelText, "колеса", "wheels"},
      {b.tuningText, "тюнинг", "tuning"},
      {b.controlsText, "управление", "controls"},
  };
  SetCaptions(captions, ru);
  for (GarageTab* tab : tabs_->all()) tab->Caption(ru);
}

}  // namespace rv
