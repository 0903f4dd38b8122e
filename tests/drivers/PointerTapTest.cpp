// The finger of the scripted drives: a tap or a drag, press and release in frames of their own, and
// done with the lift or in the frame after it, as each drive's timing needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/PointerTap.h"

namespace rv::drivers {
namespace {

TEST(PointerTap, PressesMovesAndLiftsInFramesOfTheirOwnOrAllInOneAndIsDoneWhenItsModeSays) {
  const Vec2 from(1.0f), to(2.0f);
  using Pace = PointerTap::Pace;
  const struct {
    bool drag;
    PointerTap::Done done;
    Pace pace;
    std::vector<std::string> fingers;  // where the finger was and whether it touched, in order
    int doneInFrame;
  } cases[] = {
      {false, PointerTap::Done::FrameAfter, Pace::FrameApart, {"down 1", "up 1"}, 3},
      {false, PointerTap::Done::WithTheLift, Pace::FrameApart, {"down 1", "up 1"}, 2},
      {true, PointerTap::Done::FrameAfter, Pace::FrameApart, {"down 1", "down 2", "up 2"}, 4},
      {true, PointerTap::Done::WithTheLift, Pace::FrameApart, {"down 1", "down 2", "up 2"}, 3},
      // Quick: all in the first frame.
      {false, PointerTap::Done::FrameAfter, Pace::Quick, {"down 1", "up 1"}, 2},
      {false, PointerTap::Done::WithTheLift, Pace::Quick, {"down 1", "up 1"}, 1},
      {true, PointerTap::Done::FrameAfter, Pace::Quick, {"down 1", "down 2", "up 2"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.drag ? "drag" : "tap") +
                 (c.done == PointerTap::Done::FrameAfter ? ", after" : "") +
                 (c.pace == Pace::Quick ? ", quick" : ""));
    std::vector<std::string> seen;
    const PointerTap::Finger finger = [&seen](const Vec2& at, bool down) {
      seen.push_back((down ? "down " : "up ") + std::to_string(static_cast<int>(at.x)));
    };
    PointerTap tap(c.done, c.pace);
    // The points count only in the first frame.
    auto frame = [&](int i) {
      return c.drag ? tap.Drag(finger, i == 1 ? from : to, to) : tap.Tap(finger, i == 1 ? from : to);
    };
    for (int i = 1; i < c.doneInFrame; ++i) EXPECT_FALSE(frame(i)) << "frame " << i;
    EXPECT_TRUE(frame(c.doneInFrame));
    EXPECT_EQ(seen, c.fingers);
    EXPECT_FALSE(tap.started()) << "ready for the next";
  }
}

TEST(PointerTap, ContinuePlaysOnWithTheStartedPointsAndStartsNothing) {
  std::vector<std::string> seen;
  const PointerTap::Finger finger = [&seen](const Vec2& at, bool down) {
    seen.push_back((down ? "down " : "up ") + std::to_string(static_cast<int>(at.x)));
  };
  PointerTap tap;
  EXPECT_FALSE(tap.Continue(finger));
  EXPECT_TRUE(seen.empty()) << "no tap started: the finger stays off the screen";
  EXPECT_FALSE(tap.Drag(finger, Vec2(1.0f), Vec2(2.0f)));
  EXPECT_FALSE(tap.Continue(finger));
  EXPECT_FALSE(tap.Continue(finger));
  EXPECT_TRUE(tap.Continue(finger));
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "down 2", "up 2"}));
}

}  // namespace
}  // namespace rv::drivers
