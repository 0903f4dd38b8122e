// The garage answers a tap on what the player cannot have yet: for a moment a notice says what is
// missing, in the language shown, pressed through the pointer on the real garage scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/GarageFixture.h"
#include "persistence/Keys.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "support/CaseName.h"

namespace rv {
namespace {

using test::GarageFixture;

struct NoticeCase {
  const char* what;
  int money;
  int xp;  // raw: XP is a hundredth of it
  int language;
  std::vector<std::string> taps;  // widget names; "Bonus#2" is the second shown widget of that name
  const char* notice;
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.what; }

class Notices : public ::testing::TestWithParam<NoticeCase> {};

// Presses the `nth` shown widget named `name` at its middle.
bool PressNth(GarageFixture& f, const std::string& name, int nth) {
  for (const auto& o : f.scene().objects()) {
    const Widget* w = o->name == name ? o->GetComponent<Widget>() : nullptr;
    if (!w || !w->shown() || --nth > 0) continue;
    Input& in = f.game.engine().input();
    in.SetPointer(w->rect().center(), true);
    f.game.Run(1);
    in.SetPointer(w->rect().center(), false);
    f.game.Run(2);
    return true;
  }
  return false;
}

TEST_P(Notices, SayWhatIsMissingForAMoment) {
  const NoticeCase& c = GetParam();
  GarageFixture f([&c](Store& s) {
    keys::Write(s, keys::kUserAgreement, 1);
    keys::Write(s, keys::kLanguage, c.language);
    keys::Write(s, keys::kMoney, c.money);
    keys::Write(s, keys::kXp, c.xp);
  });
  const carPanel& ui = f.garage->screen().ui().CarPanel;
  EXPECT_FALSE(GarageFixture::Shown(ui.NoticeBack));
  for (const std::string& tap : c.taps) {
    const size_t hash = tap.find('#');
    const bool pressed = hash == std::string::npos
                             ? f.Press(tap)
                             : PressNth(f, tap.substr(0, hash), std::stoi(tap.substr(hash + 1)));
    ASSERT_TRUE(pressed) << tap;
  }
  EXPECT_TRUE(GarageFixture::Shown(ui.NoticeBack));
  EXPECT_EQ(ui.Notice->text, c.notice);
  f.game.RunSeconds(Garage::kNoticeSeconds);
  EXPECT_FALSE(GarageFixture::Shown(ui.NoticeBack)) << "gone after its moment";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Notices,
    ::testing::Values(
        NoticeCase{
            "a car the money does not reach", 1160, 0, keys::kEnglish, {"Following", "Sell"}, "$1,340 more"},
        NoticeCase{"the car in Russian", 1160, 0, keys::kRussian, {"Following", "Sell"}, "не хватает $1 340"},
        NoticeCase{
            "a stage beyond the XP", 100000, 0, keys::kEnglish, {"TabTuning", "BuyStage1"}, "needs 1 XP"},
        NoticeCase{
            "the stage in Russian", 100000, 0, keys::kRussian, {"TabTuning", "BuyStage1"}, "нужно 1 XP"},
        NoticeCase{"a stage the XP reaches and the money not",
                   200,
                   100,
                   keys::kEnglish,
                   {"TabTuning", "BuyStage1"},
                   "$1,000 more"},
        NoticeCase{
            "a wheel set beyond the XP", 100000, 0, keys::kEnglish, {"TabWheels", "BuyWheel2"}, "needs 2 XP"},
        NoticeCase{"a bonus variant beyond the XP", 0, 0, keys::kEnglish, {"Bonus", "Bonus#3"}, "needs 5 XP"},
        NoticeCase{"the tuning tab of a car not owned",
                   0,
                   0,
                   keys::kEnglish,
                   {"Following", "TabTuning"},
                   "buy this car first"},
        NoticeCase{"the wheel tab in Russian",
                   0,
                   0,
                   keys::kRussian,
                   {"Following", "TabWheels"},
                   "сначала купите эту машину"}),
    test::CaseName());

TEST(NoticesNot, WhatThePlayerCanHaveIsBoughtWithoutANotice) {
  GarageFixture f([](Store& s) {
    keys::Write(s, keys::kUserAgreement, 1);
    keys::Write(s, keys::kMoney, 100000);
    keys::Write(s, keys::kXp, 1000);
  });
  for (const char* tap : {"TabTuning", "BuyStage1", "Following", "Sell"}) ASSERT_TRUE(f.Press(tap)) << tap;
  EXPECT_FALSE(GarageFixture::Shown(f.garage->screen().ui().CarPanel.NoticeBack));
}

}  // namespace
}  // namespace rv
