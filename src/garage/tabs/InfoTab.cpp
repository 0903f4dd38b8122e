#include "InfoTab.h"

#include <filesystem>
#include <string>

#include "ContactSettings.h"
#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/SaveFile.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Text.h"
#include "platform/store/Store.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

void InfoTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsInfo");
  menuInfo& m = ui;
  GameObject* p = root_;
  Garage* garage = &garage_;
  m.Info = Label(s, p, "Info", Span(0.05f, 0.85f, 0.95f, 0.98f), kAccent);
  m.APP = Label(s, p, "APP", Span(0.05f, 0.72f, 0.95f, 0.84f), kGold);
  m.APP->text = kApplicationName;
  m.version = Label(s, p, "version", Span(0.05f, 0.64f, 0.95f, 0.71f), kDimText);
  // The addresses are the build's own, never the player's input; the opener takes only links.
  PushButton(
      s, p, "Mail", Span(0.06f, 0.5f, 0.94f, 0.61f), kButton,
      [] { Device::OpenURL(std::string("mailto:") + kContactMail); }, &m.MailText);
  m.MailText->text = kContactMail;
  PushButton(
      s, p, "Social", Span(0.06f, 0.36f, 0.94f, 0.47f), kButton, [] { Device::OpenURL(kSocialPage); },
      &m.SocialText);
  m.SocialText->text = kSocialPageCaption;
  PushButton(
      s, p, "Export", Span(0.06f, 0.22f, 0.49f, 0.33f), kButton, [this] { ExportSave(); }, &m.ExportText);
  PushButton(
      s, p, "Import", Span(0.51f, 0.22f, 0.94f, 0.33f), kButton, [this] { ImportSave(); }, &m.ImportText);
  m.SaveResult = Label(s, p, "SaveResult", Span(0.05f, 0.17f, 0.95f, 0.22f), kDimText);
  PushButton(
      s, p, "Agreement", Span(0.06f, 0.04f, 0.94f, 0.15f), kButton,
      [garage] { garage->Information(Garage::kWithdraw); }, &m.TextAgree);
}

void InfoTab::Layout(const GarageLayout& l) {
  const menuInfo& i = ui;
  Width(Root(root_), l.infoMenu);
  Font(i.Info, l.tabTitle);
  Font(i.APP, l.app);
  for (Text* t : {i.version, i.MailText, i.SocialText, i.TextAgree, i.ExportText, i.ImportText, i.SaveResult})
    Font(t, l.infoSmall);
}

void InfoTab::Caption(bool ru) {
  const Bilingual captions[] = {
      {ui.Info, "информация", "information"},
      {ui.TextAgree, "пользовательское соглашение", "user agreement"},
      {ui.ExportText, "сохранить", "save to file"},
      {ui.ImportText, "загрузить", "load from file"},
  };
  SetCaptions(captions, ru);
  russian_ = ru;
  SetText(ui.version, std::string(ru ? "версия : " : "version : ") + Device::version());
}

namespace {
// The save file in the data folder; empty when the store has no folder this run.
std::string SaveFilePath(const Store& store) {
  if (store.path().empty()) return "";
  return (std::filesystem::path(store.path()).parent_path() / save_file::kFileName).string();
}
}  // namespace

void InfoTab::ExportSave() {
  const std::string path = SaveFilePath(garage_.store());
  std::string error = "the game keeps no data folder this run";
  if (!path.empty() && save_file::Export(garage_.store(), garage_.savedCars, path, error) >= 0) {
    // The folder is the data folder the player knows of; the full path would not fit the line.
    SetText(ui.SaveResult, std::string(russian_ ? "сохранено: " : "saved: ") + save_file::kFileName);
    return;
  }
  log::Error("the save was not written: " + error);
  SetText(ui.SaveResult, std::string(russian_ ? "не сохранено: " : "not saved: ") + error);
}

void InfoTab::ImportSave() {
  const std::string path = SaveFilePath(garage_.store());
  std::string error = "the game keeps no data folder this run";
  if (!path.empty() && save_file::Import(garage_.store(), garage_.savedCars, path, error) >= 0) {
    // Everything the garage shows comes from the store: it starts over with the loaded one.
    garage_.engine().scenes().LoadScene(kGarageSceneIndex);
    return;
  }
  log::Error("the save was not loaded: " + error);
  SetText(ui.SaveResult, std::string(russian_ ? "не загружено: " : "not loaded: ") + error);
}

}  // namespace rv::garage
