// The player's bindings: a change swaps a control with the action that held it and never leaves an
// action with nothing bound; the keyboard and a pad hold the actions at the same time.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Bindings.h"
#include "platform/core/Input.h"

namespace rv {
namespace {

PadControl Pad(const char* name) { return *PadControlFromName(name); }

TEST(BindingsTest, ATakenKeyOrPadControlIsSwappedNeverLost) {
  Bindings b = Bindings::Defaults();
  EXPECT_FALSE(b.BindKey(Action::Accelerate, 0, Key::Down));
  EXPECT_EQ(b[Action::Accelerate].keys[0], Key::Down);
  EXPECT_EQ(b[Action::Brake].keys[0], Key::Up) << "brake gets the key accelerate gave up";

  EXPECT_FALSE(b.BindPad(Action::Handbrake, Pad("y")));
  EXPECT_TRUE(b[Action::Handbrake].pad.SameControl(Pad("y")));
  EXPECT_TRUE(b[Action::NextCamera].pad.SameControl(Pad("a")));

  // Into its own other slot: the action's two keys trade places.
  EXPECT_FALSE(b.BindKey(Action::Accelerate, 1, Key::W));
  EXPECT_FALSE(b.BindKey(Action::Accelerate, 0, Key::W));
  EXPECT_EQ(b[Action::Accelerate].keys[0], Key::W);
  EXPECT_EQ(b[Action::Accelerate].keys[1], Key::Down);
}

TEST(BindingsTest, AChangeThatLeavesAnActionUnboundIsRefusedAndChangesNothing) {
  Bindings b = Bindings::Defaults();
  ASSERT_FALSE(b.BindPad(Action::Brake, PadControl{})) << "brake keeps its key";
  const Bindings before = b;
  const struct {
    const char* what;
    std::function<std::optional<Action>(Bindings&)> change;
    Action unbound;
  } cases[] = {
      {"brake's only key taken into an empty slot",
       [](Bindings& x) { return x.BindKey(Action::Accelerate, 1, Key::Down); }, Action::Brake},
      {"brake's only key cleared", [](Bindings& x) { return x.BindKey(Action::Brake, 0, Key::Unknown); },
       Action::Brake},
  };
  for (const auto& c : cases) {
    Bindings changed = b;
    EXPECT_EQ(c.change(changed), c.unbound) << c.what;
    EXPECT_TRUE(changed == before) << c.what << ": nothing changed";
  }
}

TEST(BindingsTest, ButtonSteeringAndTiltMayShareAControl) {
  Bindings b = Bindings::Defaults();
  EXPECT_FALSE(b.BindKey(Action::SteerLeft, 1, Key::Q));
  EXPECT_TRUE(b[Action::TiltLeft].HoldsKey(Key::Q)) << "never read together, so tilt keeps it";
  EXPECT_TRUE(b[Action::SteerLeft].pad.SameControl(b[Action::TiltLeft].pad))
      << "the defaults share the stick";
}

TEST(BindingsTest, KeyboardAndPadHoldActionsTogether) {
  Input in;
  in.BeginFrame();
  in.SetKey(Key::Up, true);
  in.SetPad(PadControl::Kind::Axis, Pad("lefttrigger+").index, 1.0f);
  EXPECT_TRUE(in.Held(Action::Accelerate));
  EXPECT_TRUE(in.Held(Action::Brake));
  EXPECT_TRUE(in.Pressed(Action::Brake));
  in.BeginFrame();
  EXPECT_TRUE(in.Held(Action::Brake));
  EXPECT_FALSE(in.Pressed(Action::Brake)) << "a pad control is pressed in the frame it crosses its threshold";
  // The stick steers only past its threshold, and tilts by how far it is pushed.
  in.SetPad(PadControl::Kind::Axis, Pad("leftx-").index, -0.3f);
  EXPECT_FALSE(in.Held(Action::SteerLeft));
  EXPECT_FLOAT_EQ(in.PadAmount(Action::TiltLeft), 0.3f);
  EXPECT_EQ(in.PadAmount(Action::TiltRight), 0.0f);
  // The back key follows the pause action's binding.
  Bindings b = Bindings::Defaults();
  ASSERT_FALSE(b.BindKey(Action::Back, 0, Key::P));
  in.SetBindings(b);
  in.BeginFrame();
  in.SetKey(Key::Escape, true);
  EXPECT_FALSE(in.BackPressed());
  in.SetKey(Key::P, true);
  EXPECT_TRUE(in.BackPressed());
  in.ConsumeBack();
  EXPECT_FALSE(in.BackPressed());
}

TEST(BindingsTest, NamesReadBackAsWhatTheyName) {
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k)) << KeyName(static_cast<Key>(k));
  for (const char* name : {"a", "touchpad", "leftx-", "righttrigger+", "button 0", "button 31", "axis 15-"})
    EXPECT_EQ(PadControlName(Pad(name)), name);
  for (const char* bad :
       {"", "leftx", "a+", "button 32", "button -1", "button 1x", "axis 16+", "axis 2", "Up"})
    EXPECT_FALSE(PadControlFromName(bad)) << bad;
  for (int a = 0; a < kActionCount; ++a)
    EXPECT_EQ(ActionFromName(ActionName(static_cast<Action>(a))), static_cast<Action>(a));
}

}  // namespace
}  // namespace rv
