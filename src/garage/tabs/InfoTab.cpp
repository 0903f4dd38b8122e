#include "InfoTab.h"

#include <string>

#include "ContactSettings.h"
#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Text.h"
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
  m.version = Label(s, p, "version", Span(0.05f, 0.62f, 0.95f, 0.71f), kDimText);
  // The addresses are the build's own, never the player's input; the opener takes only links.
  PushButton(
      s, p, "Mail", Span(0.06f, 0.44f, 0.94f, 0.57f), kButton,
      [] { Device::OpenURL(std::string("mailto:") + kContactMail); }, &m.MailText);
  m.MailText->text = kContactMail;
  PushButton(
      s, p, "Social", Span(0.06f, 0.26f, 0.94f, 0.39f), kButton, [] { Device::OpenURL(kSocialPage); },
      &m.SocialText);
  m.SocialText->text = kSocialPageCaption;
  PushButton(
      s, p, "Agreement", Span(0.06f, 0.05f, 0.94f, 0.19f), kButton,
      [garage] { garage->Information(Garage::kWithdraw); }, &m.TextAgree);
}

void InfoTab::Layout(const GarageLayout& l) {
  const menuInfo& i = ui;
  Width(Root(root_), l.infoMenu);
  Font(i.Info, l.tabTitle);
  Font(i.APP, l.app);
  for (Text* t : {i.version, i.MailText, i.SocialText, i.TextAgree}) Font(t, l.infoSmall);
}

void InfoTab::Caption(bool ru) {
  const Bilingual captions[] = {
      {ui.Info, "информация", "information"},
      {ui.TextAgree, "пользовательское соглашение", "user agreement"},
  };
  SetCaptions(captions, ru);
  SetText(ui.version, std::string(ru ? "версия : " : "version: ") + Device::version());
}

}  // namespace rv::garage
