// The garage screen as laid out on the window sizes players have: what must stay apart does not
// overlap, and no text a player reads is under the readable minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/GarageFixture.h"
#include "persistence/Keys.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "support/CaseName.h"
#include "tabs/GarageTabs.h"
#include "ui/ScreenKit.h"

namespace rv {
namespace {

using test::GarageFixture;

struct WindowCase {
  const char* what;
  int width, height;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

class GarageWindows : public ::testing::TestWithParam<WindowCase> {
 protected:
  // A garage with the agreement accepted, no money and English texts, on the case's window, showing
  // the first car for sale under its padlock after a tap on "pay": the notice of the money short.
  GarageWindows()
      : f([](Store& s) {
          keys::Write(s, keys::kUserAgreement, 1);
          keys::Write(s, keys::kLanguage, keys::kEnglish);
        }) {
    f.game.engine().device().SetScreenSize(GetParam().width, GetParam().height);
    f.game.Run(2);
    EXPECT_TRUE(f.Press("Following"));
    EXPECT_TRUE(f.Press("Sell"));
  }
  Rect RectOf(const std::string& name) {
    GameObject* o = f.scene().Find(name);
    const Widget* w = o ? o->GetComponent<Widget>() : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w ? w->rect() : Rect{};
  }
  // Every shown text with something in it is at least the readable minimum.
  void ExpectReadable(const std::string& where) {
    const int least = MinTextSize(GetParam().height);
    for (const Text* t : f.scene().FindObjectsOfType<Text>())
      if (t->shown() && !t->text.empty())
        EXPECT_GE(t->fontSize, least) << where << ": \"" << t->text << "\" (" << t->gameObject().name << ")";
  }

  GarageFixture f;
};

TEST_P(GarageWindows, TheSheetThePadlockAndTheNoticeKeepOffTheArrowsAndTheButtons) {
  const Rect sheet = RectOf("SheetBack");
  for (const char* other : {"Previous", "Following", "Lock", "Bonus", "Exit", "Sell", "Next", "NoticeBack"})
    EXPECT_FALSE(sheet.Overlaps(RectOf(other))) << other;
  for (const char* other : {"Bonus", "Exit", "Sell", "Next", "Following"})
    EXPECT_FALSE(RectOf("NoticeBack").Overlaps(RectOf(other))) << other;
  // The padlock stands over the car's roof: above the middle of the screen.
  EXPECT_LT(RectOf("Lock").max.y, 0.5f * static_cast<float>(GetParam().height));
  ExpectReadable("main screen");
}

TEST_P(GarageWindows, EveryTabLeavesTheRightArrowFreeAndIsReadable) {
  ASSERT_TRUE(f.Press("Previous"));  // the car owned, whose car tabs open
  const Rect arrow = RectOf("Following");
  for (const char* tab : {"TabGraphics", "TabSound", "TabLanguage", "TabInfo", "TabMode", "TabColor",
                          "TabWheels", "TabTuning"}) {
    ASSERT_TRUE(f.Press(tab)) << tab;
    const garage::GarageTab* open = nullptr;
    for (const garage::GarageTab* t : f.garage->tabs().all())
      if (t->open()) open = t;
    ASSERT_NE(open, nullptr) << tab;
    EXPECT_FALSE(open->root()->GetComponent<Widget>()->rect().Overlaps(arrow)) << tab;
    ExpectReadable(tab);
  }
}

TEST_P(GarageWindows, TheChoiceScreensShowNoTabBesideThemAndAreReadable) {
  ASSERT_TRUE(f.Press("Previous"));
  ASSERT_TRUE(f.Press("TabColor"));
  ASSERT_TRUE(f.Press("Next"));
  for (const garage::GarageTab* t : f.garage->tabs().all()) EXPECT_FALSE(t->open());
  EXPECT_FALSE(GarageFixture::Shown(f.garage->screen().ui().CarPanel.NoticeBack))
      << "the sheet's notice went with it";
  ExpectReadable("level choice");
  ASSERT_TRUE(f.Press("Back"));
  ASSERT_TRUE(f.Press("TabColor"));
  ASSERT_TRUE(f.Press("Bonus"));
  for (const garage::GarageTab* t : f.garage->tabs().all()) EXPECT_FALSE(t->open());
  ExpectReadable("bonus choice");
  // A tap on a locked variant: its notice stands between the cards and the way back.
  std::vector<const Widget*> cards;
  for (const auto& o : f.scene().objects())
    if (o->name == "Bonus" && o->activeInHierarchy()) cards.push_back(o->GetComponent<Widget>());
  ASSERT_EQ(cards.size(), 3u);
  const Vec2 at = cards[2]->rect().center();
  Input& in = f.game.engine().input();
  in.SetPointer(at, true);
  f.game.Run(1);
  in.SetPointer(at, false);
  f.game.Run(2);
  ASSERT_TRUE(GarageFixture::Shown(f.garage->screen().ui().CarPanel.NoticeBack));
  const Rect notice = RectOf("NoticeBack");
  for (const Widget* card : cards) EXPECT_FALSE(notice.Overlaps(card->rect()));
  EXPECT_FALSE(notice.Overlaps(RectOf("Back")));
}

INSTANTIATE_TEST_SUITE_P(Table, GarageWindows,
                         ::testing::Values(WindowCase{"1280x720", 1280, 720},
                                           WindowCase{"2400x1080", 2400, 1080},
                                           WindowCase{"960x540", 960, 540}, WindowCase{"900x720", 900, 720}),
                         test::CaseName());

TEST(ReadableText, FourteenPixelsAt720LinesInProportionElsewhere) {
  EXPECT_EQ(MinTextSize(720), 14);
  EXPECT_EQ(MinTextSize(1080), 21);
  EXPECT_EQ(MinTextSize(540), 11);  // 10.5, never rounded down
  EXPECT_EQ(MinTextSize(0), 0);
  EXPECT_EQ(Readable(9, 720), 14);
  EXPECT_EQ(Readable(30, 720), 30);
}

}  // namespace
}  // namespace rv
