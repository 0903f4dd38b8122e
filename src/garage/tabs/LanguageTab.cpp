#include "LanguageTab.h"

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

namespace {
// The chosen language's button and caption, and the other one's.
const Color kChosenCaption = ColorFromBytes(32, 128, 218);
const Color kOtherButton{ColorFromBytes(228, 228, 228).r, ColorFromBytes(228, 228, 228).g,
                         ColorFromBytes(228, 228, 228).b, 0.82f};
const Color kOtherCaption{ColorFromBytes(50, 50, 50).r, ColorFromBytes(50, 50, 50).g,
                          ColorFromBytes(50, 50, 50).b, 0.82f};
}  // namespace

void LanguageTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsLang");
  menuLang& m = ui;
  GameObject* p = root_;
  m.SelectLanguageText = Label(s, p, "SellLang", Span(0.05f, 0.82f, 0.95f, 0.97f), kAccent);
  m.RussianButton = PushButton(
      s, p, "Russ", Span(0.1f, 0.5f, 0.9f, 0.7f), kWhite, [this] { Choose(keys::kRussian); }, &m.RussianText);
  m.EnglishButton = PushButton(
      s, p, "Eng", Span(0.1f, 0.22f, 0.9f, 0.42f), kWhite, [this] { Choose(keys::kEnglish); },
      &m.EnglishText);
}

void LanguageTab::Layout(const GarageLayout& l) {
  Width(Root(root_), l.langMenu);
  Font(ui.SelectLanguageText, l.tabTitle);
  for (Text* t : {ui.RussianText, ui.EnglishText}) Font(t, l.languages);
}

void LanguageTab::Caption(bool ru) {
  const Bilingual captions[] = {
      {ui.SelectLanguageText, "выбрать язык", "select language"},
      {ui.RussianText, "Русский", "Russian"},
      {ui.EnglishText, "Английский", "English"},
  };
  SetCaptions(captions, ru);
}

void LanguageTab::Opened() { Choose(garage_.languageCode); }

void LanguageTab::Choose(int chosenLanguage) {
  garage_.languageCode = chosenLanguage;
  const menuLang& l = ui;
  if (chosenLanguage == keys::kRussian || chosenLanguage == keys::kEnglish) {
    const bool russian = chosenLanguage == keys::kRussian;
    Tint(russian ? l.RussianButton : l.EnglishButton, kWhite);
    Tint(russian ? l.EnglishButton : l.RussianButton, kOtherButton);
    for (Text* caption : {l.RussianText, l.EnglishText})
      if (caption) caption->color = (caption == l.RussianText) == russian ? kChosenCaption : kOtherCaption;
  }
  garage_.ApplyLanguage();
}

}  // namespace rv::garage
