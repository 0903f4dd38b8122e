#pragma once
// The language tab: Russian or English, the chosen one's button lit; every garage text follows.
#include "GarageTab.h"

namespace rv {
class Image;
class Text;
}  // namespace rv

namespace rv::garage {

struct menuLang {
  Text* SelectLanguageText = nullptr;
  Image* RussianButton = nullptr;
  Image* EnglishButton = nullptr;
  Text* RussianText = nullptr;
  Text* EnglishText = nullptr;
};

class LanguageTab : public GarageTab {
 public:
  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void Opened() override;
  // Makes `chosenLanguage` the garage's language (keys::kRussian or keys::kEnglish) and relabels the screen.
  void Choose(int chosenLanguage);

  menuLang ui;
};

}  // namespace rv::garage
