// The gamepad, plugged in and pulled out as SDL's virtual controller: its controls drive the
// actions they are bound to beside the keyboard, and unplugging it mid-run leaves no pedal held.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/device/Accelerometer.h"
#include "platform/device/Gamepad.h"

namespace rv {
namespace {

// A virtual pad's trigger reads its whole joystick range, the least of it at rest.
constexpr Sint16 kTriggerAtRest = -32768;

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(pad.connected()) << "the pad plugged in is taken up";
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
  }
  void TearDown() override { SDL_Quit(); }
  // One frame of the window's loop: events, then the pad's state.
  void Pump() {
    input.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pad.HandleEvent(e, input);
    pad.Update(input);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    SDL_JoystickUpdate();
    Pump();
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    SDL_JoystickUpdate();
    Pump();
  }

  Input input;
  Gamepad pad;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ItsControlsDriveTheActionsTheyAreBoundTo) {
  const struct {
    SDL_GameControllerButton button;
    Action action;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, Action::Handbrake},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::ShiftUp},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::ShiftDown},
                 {SDL_CONTROLLER_BUTTON_Y, Action::NextCamera}};
  for (const auto& b : buttons) {
    Button(b.button, true);
    EXPECT_TRUE(input.Pressed(b.action)) << ActionName(b.action);
    Pump();
    EXPECT_TRUE(input.Held(b.action)) << ActionName(b.action);
    EXPECT_FALSE(input.Pressed(b.action)) << ActionName(b.action) << ": pressed once per push";
    Button(b.button, false);
    EXPECT_FALSE(input.Held(b.action)) << ActionName(b.action);
  }
  Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(input.BackPressed());
  Pump();
  EXPECT_FALSE(input.BackPressed()) << "once per push";

  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(input.Held(Action::Accelerate));
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_TRUE(input.Held(Action::SteerLeft));
  EXPECT_GT(input.PadAmount(Action::TiltLeft), 0.9f);
  Accelerometer tilt;
  if (!tilt.hasSensor()) {
    tilt.Update(input, 0.016f);
    EXPECT_LT(input.acceleration().x, -0.9f) << "the stick leans the pretend phone";
  }
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 1000);
  EXPECT_FALSE(input.Held(Action::SteerLeft)) << "inside the dead zone";
  EXPECT_EQ(input.PadAmount(Action::TiltRight), 0.0f);
}

TEST_F(GamepadTest, TheKeyboardDrivesBesideThePad) {
  // The pad holds the throttle while the keyboard brakes and lets go again: neither hides the other.
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  input.SetKey(Key::Down, true);
  Pump();
  EXPECT_TRUE(input.Held(Action::Accelerate));
  EXPECT_TRUE(input.Held(Action::Brake));
  input.SetKey(Key::Up, true);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerAtRest);
  EXPECT_TRUE(input.Held(Action::Accelerate)) << "the key still holds it after the trigger lets go";
  input.SetKey(Key::Up, false);
  Pump();
  EXPECT_FALSE(input.Held(Action::Accelerate));
  // A tilt key leans the phone while the pad is plugged in.
  input.SetKey(Key::E, true);
  Accelerometer tilt;
  if (!tilt.hasSensor()) {
    tilt.Update(input, 0.25f);
    EXPECT_GT(input.acceleration().x, 0.4f);
  }
}

TEST_F(GamepadTest, AButtonRemappedDrivesItsNewAction) {
  Bindings bindings = Bindings::Defaults();
  ASSERT_FALSE(bindings.BindPad(Action::Handbrake, *PadControlFromName("x")));
  input.SetBindings(bindings);
  Button(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_TRUE(input.Held(Action::Handbrake));
  Button(SDL_CONTROLLER_BUTTON_X, false);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_FALSE(input.Held(Action::Handbrake)) << "its old button no longer holds it";
}

TEST(PlainJoystickTest, ItsRawButtonsAndAxesCanBeBound) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  // A wheel SDL has no mapping for: two axes and four buttons, known only by number.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_WHEEL, 2, 4, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(device));
  Input input;
  Gamepad pad;
  const auto pump = [&] {
    input.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pad.HandleEvent(e, input);
    pad.Update(input);
  };
  pump();
  ASSERT_TRUE(pad.connected()) << "a joystick without a mapping is taken up";
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  Bindings bindings = Bindings::Defaults();
  ASSERT_FALSE(bindings.BindPad(Action::Handbrake, *PadControlFromName("button 3")));
  ASSERT_FALSE(bindings.BindPad(Action::Accelerate, *PadControlFromName("axis 1-")));
  input.SetBindings(bindings);
  SDL_JoystickSetVirtualButton(joystick, 3, 1);
  SDL_JoystickSetVirtualAxis(joystick, 1, -30000);
  SDL_JoystickUpdate();
  pump();
  EXPECT_TRUE(input.Held(Action::Handbrake));
  EXPECT_TRUE(input.Held(Action::Accelerate));
  SDL_Quit();
}

TEST_F(GamepadTest, APadPulledOutMidRunLetsGoOfItsPedals) {
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(input.Held(Action::Accelerate));
  SDL_JoystickDetachVirtual(device);
  Pump();
  EXPECT_FALSE(pad.connected());
  EXPECT_FALSE(input.Held(Action::Accelerate));
  EXPECT_FALSE(input.Held(Action::Handbrake));
  // And one plugged in again is taken up.
  device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  Pump();
  EXPECT_TRUE(pad.connected());
}

}  // namespace
}  // namespace rv
