// How the HUD looks, as the garage stores it: each setting held to its range, a damaged one back
// to its default in one line without touching the others, and the size the screen leaves room for.
#include <gtest/gtest.h>

#include "persistence/HudLook.h"
#include "persistence/Keys.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

TEST(HudLook, AStoredValueOutsideItsRangeIsItsDefaultInOneLineAndTheOthersAreKept) {
  struct Case {
    const char* what;
    int scale, colourVision, safeArea;  // stored
    HudLook read;
    size_t warnings;
  };
  const Case cases[] = {
      {"all sound", 150, 1, 10, {150, true, 10}, 0},
      {"the smallest", 75, 0, 0, {75, false, 0}, 0},
      {"too small", 74, 1, 4, {100, true, 4}, 1},
      {"too large", 151, 1, 4, {100, true, 4}, 1},
      {"marks neither on nor off", 120, 2, 4, {120, false, 4}, 1},
      {"a margin past a tenth", 120, 1, 11, {120, true, 0}, 1},
      {"a margin below none", 120, 1, -1, {120, true, 0}, 1},
      {"everything", 0, -3, 50, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessGame game;
    Store& store = game.engine().store();
    keys::Write(store, keys::kHudScale, c.scale);
    keys::Write(store, keys::kColourVision, c.colourVision);
    keys::Write(store, keys::kSafeArea, c.safeArea);
    test::LogCapture log;
    EXPECT_EQ(HudLook::Load(store), c.read);
    EXPECT_EQ(log.At(log::Level::Warning).size(), c.warnings);
  }
}

TEST(HudLook, AStoredTextReadsAsTheDefault) {
  test::HeadlessGame game;
  game.engine().store().SetString(keys::kHudScale.name, "150");
  EXPECT_EQ(HudLook::Load(game.engine().store()).scalePercent, 100);
}

// The player's size where the area is wide enough for it; on a narrower one as large as fits, but
// never below the usual size.
TEST(HudLook, TheSizeIsThePlayersAsFarAsTheAreaIsWideEnough) {
  struct Case {
    int percent, width, height;
    float scale;
  };
  const Case cases[] = {
      {150, 2400, 1080, 1.5f}, {150, 960, 540, 1.5f}, {150, 768, 540, 768.0f / (1.1f * 540.0f)},
      {75, 768, 540, 0.75f},   {120, 500, 540, 1.0f}, {100, 40, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + "% on " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    HudLook look;
    look.scalePercent = c.percent;
    EXPECT_FLOAT_EQ(look.ScaleIn(c.width, c.height), c.scale);
  }
}

}  // namespace
}  // namespace rv
