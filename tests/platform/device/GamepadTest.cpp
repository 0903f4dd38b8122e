// The gamepad, plugged in and pulled out as SDL's virtual controller: its controls reach the game
// as the keys the car answers to, and unplugging it mid-run leaves no pedal held.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/device/Accelerometer.h"
#include "platform/device/Gamepad.h"

namespace rv {
namespace {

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

TEST_F(GamepadTest, ItsControlsAreTheCarsKeys) {
  const struct {
    SDL_GameControllerButton button;
    Key key;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, Key::Space},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Z},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::X},
                 {SDL_CONTROLLER_BUTTON_Y, Key::C}};
  for (const auto& b : buttons) {
    Button(b.button, true);
    EXPECT_TRUE(input.GetKeyDown(b.key)) << KeyName(b.key);
    Button(b.button, false);
    EXPECT_FALSE(input.GetKey(b.key)) << KeyName(b.key);
  }
  Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(input.BackPressed());
  Pump();
  EXPECT_FALSE(input.BackPressed()) << "once per push";

  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(input.GetKey(Key::Up));
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_TRUE(input.GetKey(Key::Left));
  EXPECT_LT(pad.stickX(), -0.9f);
  Accelerometer tilt;
  if (!tilt.hasSensor()) {
    tilt.Update(input, pad, 0.016f);
    EXPECT_LT(input.acceleration().x, -0.9f) << "the stick leans the pretend phone";
  }
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 1000);
  EXPECT_FALSE(input.GetKey(Key::Left)) << "inside the dead zone";
  EXPECT_EQ(pad.stickX(), 0.0f);

  // The keyboard's own keys are left alone while the pad does not change.
  input.SetKey(Key::Down, true);
  Pump();
  EXPECT_TRUE(input.GetKey(Key::Down));
}

TEST_F(GamepadTest, APadPulledOutMidRunLetsGoOfItsPedals) {
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(input.GetKey(Key::Up));
  SDL_JoystickDetachVirtual(device);
  Pump();
  EXPECT_FALSE(pad.connected());
  EXPECT_FALSE(input.GetKey(Key::Up));
  EXPECT_FALSE(input.GetKey(Key::Space));
  // And one plugged in again is taken up.
  device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  Pump();
  EXPECT_TRUE(pad.connected());
}

}  // namespace
}  // namespace rv
