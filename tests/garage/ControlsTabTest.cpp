// The controls tab, pressed through the pointer: a tapped place takes the next key or pad control
// and swaps it with the action that held it, Escape gives up waiting without leaving the garage, a
// change that would leave an action unbound is refused on the page, and "defaults" brings the
// shipped bindings back; every change is stored and drives at once.
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "persistence/ControlsRecord.h"
#include "persistence/Keys.h"
#include "platform/gui/Text.h"
#include "tabs/GarageTabs.h"

namespace rv {
namespace {

class ControlsTabTest : public ::testing::Test {
 protected:
  ControlsTabTest()
      : f([](Store& s) {
          keys::Write(s, keys::kUserAgreement, keys::kAgreementAccepted);
          keys::Write(s, keys::kLanguage, keys::kEnglish);
        }) {
    EXPECT_TRUE(f.Press("TabControls"));
    EXPECT_TRUE(tab().open());
  }
  garage::ControlsTab& tab() { return f.garage->tabs().controls; }
  std::string Shown(Action a, int slot) { return tab().ui.Rows[static_cast<size_t>(a)].captions[slot]->text; }
  std::string Message() { return tab().ui.Message->text; }
  // Taps the place and presses `key` while it waits.
  void Bind(const char* place, Key key) {
    ASSERT_TRUE(f.Press(place)) << place;
    f.game.PressKey(key);
  }
  Bindings Stored() { return ControlsRecord::Read(f.store()); }
  const Bindings& Driving() { return f.game.engine().input().bindings(); }

  test::GarageFixture f;
};

TEST_F(ControlsTabTest, APlaceTakesTheNextKeyAndSwapsItWithItsHolder) {
  ASSERT_TRUE(f.Press("Bind accelerate key 1"));
  EXPECT_EQ(Shown(Action::Accelerate, 0), "…");
  EXPECT_NE(Message(), "");
  f.game.PressKey(Key::Down);
  EXPECT_EQ(Shown(Action::Accelerate, 0), "down");
  EXPECT_EQ(Shown(Action::Brake, 0), "up") << "the brake gets what accelerate gave up";
  EXPECT_EQ(Message(), "");
  EXPECT_TRUE(Stored() == Driving());
  EXPECT_EQ(Driving()[Action::Brake].keys[0], Key::Up);
}

TEST_F(ControlsTabTest, EscapeGivesUpWaitingAndTheGarageStays) {
  ASSERT_TRUE(f.Press("Bind pause key 1"));
  f.game.PressKey(Key::Escape);
  EXPECT_EQ(Shown(Action::Back, 0), "escape");
  EXPECT_TRUE(tab().open()) << "the back key was the page's";
  EXPECT_FALSE(tab().waiting());
  EXPECT_FALSE(f.store().HasKey(keys::kControls)) << "nothing changed, nothing stored";
}

TEST_F(ControlsTabTest, AChangeThatLeavesAnActionUnboundIsRefusedOnThePage) {
  Bind("Bind brake pad", Key::Backspace);
  EXPECT_EQ(Shown(Action::Brake, Binding::kPadSlot), "·");
  const Bindings before = Stored();
  Bind("Bind accelerate key 2", Key::Down);
  EXPECT_NE(Message().find("brake / reverse"), std::string::npos) << Message();
  EXPECT_EQ(Shown(Action::Accelerate, 1), "·");
  EXPECT_EQ(Shown(Action::Brake, 0), "down");
  EXPECT_TRUE(Stored() == before);
  EXPECT_TRUE(Driving() == before);
  Bind("Bind brake key 1", Key::Backspace);
  EXPECT_EQ(Shown(Action::Brake, 0), "down") << "its last binding cannot be cleared";
}

TEST_F(ControlsTabTest, APadPlaceTakesAnAxisPushedFromWhereItRests) {
  Input& in = f.game.engine().input();
  // A plain joystick whose trigger rests fully back and whose stick leans a little.
  in.SetPad(PadControl::Kind::JoystickAxis, 2, -1.0f);
  in.SetPad(PadControl::Kind::JoystickAxis, 0, 0.3f);
  ASSERT_TRUE(f.Press("Bind accelerate pad"));
  f.game.Run(3);
  EXPECT_TRUE(tab().waiting()) << "controls at rest bind nothing";
  in.SetPad(PadControl::Kind::JoystickAxis, 2, 0.2f);
  f.game.Run(2);
  EXPECT_EQ(Shown(Action::Accelerate, Binding::kPadSlot), "axis 2+");
  EXPECT_EQ(Driving()[Action::Accelerate].pad.threshold,
            Bindings::Defaults()[Action::Accelerate].pad.threshold);
  EXPECT_TRUE(in.Held(Action::Accelerate) == false) << "0.2 is short of the pedal's threshold";
  in.SetPad(PadControl::Kind::JoystickAxis, 2, 1.0f);
  EXPECT_TRUE(in.Held(Action::Accelerate));
}

TEST_F(ControlsTabTest, DefaultsBringTheShippedBindingsBack) {
  Bind("Bind handbrake key 1", Key::H);
  ASSERT_EQ(Shown(Action::Handbrake, 0), "h");
  ASSERT_TRUE(f.Press("ControlsDefaults"));
  EXPECT_EQ(Shown(Action::Handbrake, 0), "space");
  EXPECT_TRUE(Driving() == Bindings::Defaults());
  EXPECT_TRUE(Stored() == Bindings::Defaults());
}

}  // namespace
}  // namespace rv
