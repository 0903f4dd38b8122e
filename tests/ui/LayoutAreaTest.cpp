// The layout area of a level's screens: the whole width, or a centred area on very wide screens.
#include <gtest/gtest.h>

#include "ui/LayoutArea.h"

namespace rv {
namespace {

TEST(LayoutArea, IsTheWholeWidthUnlessTheScreenIsVeryWide) {
  const LayoutArea normal = LayoutArea::Of(1280, 720);
  EXPECT_EQ(normal.ScreenWidth, 1280);
  EXPECT_EQ(normal.AreaLeft, 0);
  const LayoutArea wide = LayoutArea::Of(2200, 720);
  EXPECT_EQ(wide.ScreenWidth, 2088);
  EXPECT_EQ(wide.AreaLeft, 56);
}

}  // namespace
}  // namespace rv
