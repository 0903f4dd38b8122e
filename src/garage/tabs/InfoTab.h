#pragma once
// The info tab: the game's name and version, the links to the contact mail and the maker's
// social-network page, the save written to and read from a file in the data folder, and the way to
// withdraw the user agreement.
#include "GarageTab.h"

namespace rv {
class Text;
}

namespace rv::garage {

struct menuInfo {
  Text* Info = nullptr;
  Text* APP = nullptr;
  Text* version = nullptr;
  Text* MailText = nullptr;
  Text* SocialText = nullptr;
  Text* TextAgree = nullptr;
  Text* ExportText = nullptr;
  Text* ImportText = nullptr;
  Text* SaveResult = nullptr;  // what became of the last export or import
};

class InfoTab : public GarageTab {
 public:
  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;

  menuInfo ui;

 private:
  void ExportSave();
  void ImportSave();
  bool russian_ = false;
};

}  // namespace rv::garage
