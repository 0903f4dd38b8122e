// The window's size carried to the next run through the store.
#include <gtest/gtest.h>

#include "app/SavedWindow.h"
#include "persistence/Keys.h"
#include "support/HeadlessGame.h"

namespace rv::app {
namespace {

// A window squeezed or stretched by hand past what the game opens at comes back at the nearest size
// it can open at, and without a warning about a remembered size out of range.
TEST(SavedWindow, ASizeBeyondTheWindowsLimitsIsKeptAtTheNearestItCanOpenAt) {
  struct Case {
    int width, height;
    int opens[2];
  };
  const Case cases[] = {
      {1, 40, {WindowConfig::kMinSide, WindowConfig::kMinSide}},
      {3, 900, {WindowConfig::kMinSide, 900}},
      {99999, 600, {WindowConfig::kMaxSide, 600}},
      {-5, 0, {WindowConfig::kMinSide, WindowConfig::kMinSide}},
      {1500, 600, {1500, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    test::HeadlessGame game;
    Store& store = game.engine().store();
    RememberWindow(c.width, c.height, store);
    EXPECT_EQ(keys::Read(store, keys::kWindowWidth), c.opens[0]);
    EXPECT_EQ(keys::Read(store, keys::kWindowHeight), c.opens[1]);
    const WindowConfig next = SavedWindow(Options{}, store);
    EXPECT_EQ(next.width, c.opens[0]);
    EXPECT_EQ(next.height, c.opens[1]);
  }
}

}  // namespace
}  // namespace rv::app
