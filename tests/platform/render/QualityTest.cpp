// The five quality levels and the shadow switch, as the engine holds them for every scene.
#include <gtest/gtest.h>

#include "platform/core/Quality.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

TEST(Quality, HigherLevelsNeverDrawLess) {
  const auto& levels = Quality::Levels();
  for (int i = 1; i < Quality::kLevelCount; ++i) {
    EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize) << i;
    EXPECT_GT(levels[i].shadowDistance, levels[i - 1].shadowDistance) << i;
    EXPECT_GE(levels[i].shadowFilterTaps, levels[i - 1].shadowFilterTaps) << i;
    EXPECT_GE(levels[i].shadowFilterWidth, levels[i - 1].shadowFilterWidth) << i;
    EXPECT_GE(levels[i].pixelLightCount, levels[i - 1].pixelLightCount) << i;
  }
  for (const QualityLevel& l : levels) {
    EXPECT_EQ(l.shadowMapSize & (l.shadowMapSize - 1), 0) << l.name << ": shadow maps are powers of two";
    EXPECT_TRUE(l.shadowFilterTaps == 1 || l.shadowFilterTaps == 4) << l.name;
  }
  // The software renderer stays fast at the low end.
  EXPECT_LE(levels[0].shadowMapSize, 512);
  EXPECT_LE(levels[2].shadowMapSize, 1024);
}

TEST(Quality, LevelsOutsideTheRangeAreClamped) {
  // Pairs of the level asked for and the level held: -3 becomes 0 and 7 becomes 4, while levels in
  // range pass unchanged.
  const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {3, 3}, {4, 4}, {7, 4}};
  Quality q;
  for (const auto& [asked, got] : cases) {
    q.SetLevel(asked);
    EXPECT_EQ(q.level(), got) << asked;
    // Addresses are compared, so current() must refer to the entry in the shared table and not to
    // a copy.
    EXPECT_EQ(&q.current(), &Quality::Levels()[got]) << asked;
  }
}

TEST(Quality, TheEngineKeepsItAcrossSceneLoads) {
  test::HeadlessGame game;
  game.Load([](Scene&) {});
  game.engine().quality().SetLevel(4);
  game.engine().quality().SetShadows(false);
  game.Load([](Scene&) {}, "next");
  game.Run(2);
  EXPECT_EQ(game.engine().quality().level(), 4);
  EXPECT_FALSE(game.engine().quality().shadows());
}

}  // namespace
}  // namespace rv
