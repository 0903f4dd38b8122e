// The garage's sizes on the screens phones have: the three aspect rules, the side bars, the font
// sizes, and the sideways lists of the tuning tabs.
#include <gtest/gtest.h>

#include "garage/GarageLayout.h"
#include "support/CaseName.h"

namespace rv {
namespace {

// Checks the garage's size figures as pure arithmetic, without a scene: a screen or a list length
// goes in and the expected pixels are compared. Up to an aspect of 2.17 the usable width is the
// full width; beyond it, three quarters of the width, with that width first capped at 2.9 heights.
// So 2400x1080 gives 1800, while 3200x1080 is capped at 3132, which gives 2349 and two side bars
// of (3200 - 3132) / 2 = 34.
struct ScreenCase {
  const char* what;
  int width, height;
  int usable;
  bool bars;
  float barWidth;
  float selectPanel;
  float selectRoot;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }

class Screens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, UsableWidthBarsAndPanels) {
  const ScreenCase& c = GetParam();
  const GarageLayout l = RectSizeFigures(c.width, c.height);
  EXPECT_EQ(l.screenWidth, c.usable);
  EXPECT_EQ(l.sideBars, c.bars);
  EXPECT_NEAR(l.sideBarWidth, c.barWidth, 0.5f);
  EXPECT_NEAR(l.selectPanel, c.selectPanel, 0.5f);
  EXPECT_NEAR(l.selectRoot, c.selectRoot, 0.5f);
  EXPECT_NEAR(l.loadingBackground, 2.9f * static_cast<float>(c.height), 0.5f);
  EXPECT_FLOAT_EQ(l.playUI, static_cast<float>(c.usable));
  EXPECT_EQ(l.figures, c.usable / 48);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Screens,
    ::testing::Values(ScreenCase{"1920x1080", 1920, 1080, 1920, false, 0.0f, 1728.0f, 1920.0f},
                      ScreenCase{"2340x1080 just under 2 17", 2340, 1080, 2340, false, 0.0f, 1728.0f,
                                 2340.0f},
                      ScreenCase{"2400x1080", 2400, 1080, 1800, false, 0.0f, 1728.0f, 2400.0f},
                      ScreenCase{"3200x1080", 3200, 1080, 2349, true, 34.0f, 1728.0f, 3132.0f},
                      ScreenCase{"900x720 narrow", 900, 720, 900, false, 0.0f, 900.0f, 900.0f}),
    test::CaseName());

TEST(GarageLayoutFigures, FontsAndWidthsOfA1080LineScreen) {
  const GarageLayout l = RectSizeFigures(1920, 1080);
  EXPECT_EQ(l.sheetLine, 41);
  EXPECT_EQ(l.figures, 40);
  EXPECT_EQ(l.tabCaption, 61);
  EXPECT_EQ(l.bonus, 85);
  EXPECT_EQ(l.mainButtons, 72);
  EXPECT_EQ(l.palette, 320);
  EXPECT_EQ(l.levelLabels, 36);
  EXPECT_EQ(l.trafficNo, 33);  // one point under its neighbours
  EXPECT_EQ(l.agreeText, 28);
  EXPECT_NEAR(l.lock, 140.4f, 0.01f);
  EXPECT_NEAR(l.settingsTabs, 0.29f * 1920.0f + 1920.0f, 0.01f);
}

TEST(GarageLayoutFigures, OddAndZeroSizesGiveNoNegativeFigures) {
  // A zero height leaves no aspect ratio to divide out, and the last two pairs are far taller or
  // far wider than the table's screens.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{7, 3001}, std::pair{5000, 3}}) {
    const GarageLayout l = RectSizeFigures(w, h);
    EXPECT_GE(l.screenWidth, 0);
    EXPECT_GE(l.sideBarWidth, 0.0f);
    EXPECT_GE(l.sheetLine, 0);
  }
}

TEST(TuningLists, FromSixEntriesTheViewportGivesRoomToTheScrollbar) {
  const TuningListLayout five = TuningListFigures(1080, 5);
  const TuningListLayout six = TuningListFigures(1080, 6);
  EXPECT_NEAR(five.content, 5.0f * 0.194f * 1080.0f, 0.01f);
  EXPECT_NEAR(six.content, 6.0f * 0.194f * 1080.0f, 0.01f);
  EXPECT_FLOAT_EQ(five.viewportShrink, 0.0f);
  EXPECT_NEAR(six.viewportShrink, -0.0112f * 1080.0f, 0.01f);
  EXPECT_NEAR(six.slotWidth, 0.17f * 1080.0f, 0.01f);
  EXPECT_NEAR(six.slotX(0), 0.096f * 1080.0f, 0.01f);
  EXPECT_NEAR(six.slotX(5), 0.096f * 1080.0f + 5.0f * 0.1944f * 1080.0f, 0.01f);
  EXPECT_NEAR(six.elements, 0.97f * 1080.0f, 0.01f);
  EXPECT_NEAR(six.scrollGrow, 0.0185f * 1080.0f, 0.01f);
  EXPECT_EQ(six.buyFont, 21);  // 1080 / 67.5, raised to the readable minimum
  EXPECT_EQ(six.xpFont, 22);
  EXPECT_EQ(six.stageFont, 25);
}

}  // namespace
}  // namespace rv
