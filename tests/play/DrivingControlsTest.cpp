// The touch controls and the dashboard on the real player car and the level's real canvas: the
// signal choice and its blink on real time, the lamps, the self-running gear lever, the frame-rate
// ring, the layout on wide screens and for right-hand drive, and fingers pressing the widgets.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/road/TestTrack.h"
#include "content/screens/TouchControls.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/DrivingControls.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/SoundController.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

class DrivingControlsTest : public ::testing::Test {
 protected:
  // The test track's car on the ground and the level's controls, started after `settings` are stored.
  void Start(const std::function<void(Store&)>& settings = nullptr, int width = 1280, int height = 720) {
    if (settings) settings(game.engine().store());
    game.engine().device().SetScreenSize(width, height);
    game.Load([this](Scene& s) {
      content::BuildTestTrack(s);
      ui = content::AddTouchControls(s);
    });
    car = game.scene().FindWithTag(kPlayerTag);
    controller = car->GetComponent<CarController>();
    drivetrain = car->GetComponent<Drivetrain>();
    run = car->GetComponent<RunController>();
    sound = car->GetComponent<SoundController>();
    game.Run(1);
  }
  // A finger on the widget's middle; Lift() takes it off again.
  void Press(const Widget* w, int finger = 1) {
    game.engine().input().SetTouches({Touch{finger, w->rect().center(), Touch::Phase::Began}});
    game.Run(1);
  }
  void Lift() {
    game.engine().input().SetTouches({});
    game.Run(1);
  }
  void Tap(const Widget* w) {
    Press(w);
    Lift();
  }

  test::HeadlessGame game;
  GameObject* car = nullptr;
  DrivingControls* ui = nullptr;
  CarController* controller = nullptr;
  Drivetrain* drivetrain = nullptr;
  RunController* run = nullptr;
  SoundController* sound = nullptr;
};

TEST_F(DrivingControlsTest, TheSignalChoiceFollowsEachButtonFromEveryPriorState) {
  Start();
  struct Case {
    bool signalLeft, signalRight;
    int signal;
    bool thenL, thenR;
  } const cases[] = {
      {false, false, 1, true, false}, {true, false, 1, false, false}, {false, true, 1, true, false},
      {true, true, 1, false, false},  {false, false, 3, false, true}, {true, false, 3, false, true},
      {false, true, 3, false, false}, {true, true, 3, false, false},  {false, false, 2, true, true},
      {true, false, 2, true, true},   {false, true, 2, true, true},   {true, true, 2, false, false},
      {true, false, 0, true, false},  {false, true, 4, false, true},
  };
  for (const Case& c : cases) {
    ui->signalLeft = c.signalLeft;
    ui->signalRight = c.signalRight;
    ui->UITurnSignal(c.signal);
    EXPECT_EQ(ui->signalLeft, c.thenL) << c.signalLeft << c.signalRight << " then " << c.signal;
    EXPECT_EQ(ui->signalRight, c.thenR) << c.signalLeft << c.signalRight << " then " << c.signal;
  }
}

// A fast finger: the window reports it ended in the very frame it landed.
TEST_F(DrivingControlsTest, AFingerThatLandsAndLiftsWithinOneFrameStillPressesTheButton) {
  Start([](Store& s) { keys::Write(s, keys::kTurnSignals, 1); });
  const Vec2 at = ui->TurnSignalButtons.ArrowL->rect().center();
  game.engine().SetFrameScript([at](Engine& e) {
    e.input().SetTouches({Touch{4, at, Touch::Phase::Ended}});
  });
  game.Run(1);
  game.engine().SetFrameScript(nullptr);
  Lift();
  EXPECT_TRUE(ui->signalLeft);
}

TEST_F(DrivingControlsTest, SignalsBlinkOnRealTimeAndTheTickFollowsTheChoice) {
  Start([](Store& s) { keys::Write(s, keys::kTurnSignals, 1); });
  Tap(ui->TurnSignalButtons.ArrowL);
  ASSERT_TRUE(ui->signalLeft);
  // Slow motion: the blink keeps real time all the same.
  game.engine().time().timeScale = 0.25f;
  std::vector<float> changes;  // real time of every change of the car's left lamps
  bool lit = controller->signalLeft;
  for (int frame = 0; frame < 150; ++frame) {
    game.Run(1);
    EXPECT_FALSE(controller->signalRight);
    EXPECT_TRUE(sound->turnSignalOn) << "the tick plays while a signal is chosen";
    if (controller->signalLeft != lit) {
      lit = controller->signalLeft;
      changes.push_back(game.engine().time().realtimeSinceStartup);
      EXPECT_EQ(ui->TurnSignalButtons.ArrowL->color, lit ? DrivingControls::kGreen : kWhite);
    }
  }
  ASSERT_GE(changes.size(), 4u);
  const float frame = static_cast<float>(test::HeadlessGame::kFrameStep);
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_NEAR(changes[i] - changes[i - 1], DrivingControls::kBlinkHalfPeriod, frame * 1.01f)
        << "half period " << i;

  Tap(ui->TurnSignalButtons.HazardButton);
  game.Run(40);
  EXPECT_TRUE(ui->signalLeft && ui->signalRight);
  EXPECT_TRUE(ui->TurnSignalButtons.HazardButton->color == DrivingControls::kYellow ||
              ui->TurnSignalButtons.HazardButton->color == kWhite);
  Tap(ui->TurnSignalButtons.HazardButton);
  EXPECT_FALSE(ui->signalLeft || ui->signalRight);
  EXPECT_FALSE(sound->turnSignalOn);
}

TEST_F(DrivingControlsTest, PausingDarkensEverythingAndKeepsTheSignalChoice) {
  Start([](Store& s) {
    keys::Write(s, keys::kTurnSignals, 1);
    keys::Write(s, keys::kGearbox, Drivetrain::kManual);
  });
  Tap(ui->TurnSignalButtons.ArrowR);
  Press(ui->Accel);
  ASSERT_TRUE(controller->accelUI);
  run->runState = RunState::kPaused;
  game.Run(2);
  Lift();  // the finger lifts while the game is paused: the pedal lets go
  EXPECT_FALSE(controller->accelUI);
  for (const Button* b : {ui->Left, ui->Right, ui->Brake, ui->Accel, ui->TurnSignalButtons.ArrowL,
                          ui->TurnSignalButtons.ArrowR})
    EXPECT_FALSE(b->interactable) << b->gameObject().name;
  Press(ui->Brake);
  EXPECT_FALSE(controller->brakeUI) << "no presses while paused";
  Lift();
  EXPECT_FALSE(ui->Stability.ABS->shown());
  EXPECT_FALSE(ui->Stability.ESP->shown());
  EXPECT_FALSE(ui->GearStick.LeverSlider->shown());
  EXPECT_FALSE(controller->signalRight);
  EXPECT_FALSE(sound->turnSignalOn);
  EXPECT_TRUE(ui->signalRight) << "the choice survives the pause";

  run->runState = RunState::kRunning;
  bool blinked = false;
  for (int frame = 0; frame < 60; ++frame) {
    game.Run(1);
    blinked = blinked || controller->signalRight;
  }
  EXPECT_TRUE(blinked);
  EXPECT_TRUE(ui->GearStick.LeverSlider->shown());
}

TEST_F(DrivingControlsTest, TheLampsFollowTheDriverAidsSetting) {
  struct Case {
    int esp;
    float brake, slip, espTimer;
    bool absShown, absRed, espShown, espGreen;
  } const cases[] = {
      {0, 1.0f, -0.5f, 1.0f, false, true, false, true},  {1, 1.0f, -0.5f, 1.0f, true, true, false, true},
      {1, 0.0f, -0.5f, 0.0f, true, false, false, false}, {2, 1.0f, -0.01f, 0.0f, true, false, true, false},
      {2, 0.4f, -0.011f, 3.0f, true, true, true, true},
  };
  for (const Case& c : cases) {
    Start([&](Store& s) { keys::Write(s, keys::kESP, c.esp); });
    controller->SetEnabled(false);  // the test sets what the car controller would
    controller->brake = c.brake;
    controller->AllWheelsSlipRatio = c.slip;
    controller->stabilityLampUntil = c.espTimer;
    game.Run(1);
    EXPECT_EQ(ui->Stability.ABS->shown(), c.absShown) << "ESP " << c.esp;
    EXPECT_EQ(ui->Stability.ESP->shown(), c.espShown) << "ESP " << c.esp;
    if (c.absShown) {
      EXPECT_EQ(ui->Stability.ABS->color, c.absRed ? DrivingControls::kRed : kWhite) << "ESP " << c.esp;
    }
    if (c.espShown) {
      EXPECT_EQ(ui->Stability.ESP->color, c.espGreen ? DrivingControls::kGreen : kWhite) << "ESP " << c.esp;
    }
  }
}

// With the colour-vision marks a lit lamp or signal says so by its bar as well as its colour, and
// only while it is lit; without them no bar shows.
TEST_F(DrivingControlsTest, WithTheColourVisionMarksALitLampOrSignalShowsItsBar) {
  for (bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "marks on" : "marks off");
    Start([marked](Store& s) {
      keys::Write(s, keys::kTurnSignals, 1);
      keys::Write(s, keys::kColourVision, marked ? 1 : 0);
    });
    controller->SetEnabled(false);  // the test lights the lamps as the car controller would
    controller->brake = 1.0f;
    controller->AllWheelsSlipRatio = -0.5f;
    controller->stabilityLampUntil = 0.0f;
    Tap(ui->TurnSignalButtons.ArrowL);
    int litFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
      game.Run(1);
      const bool lit = ui->TurnSignalButtons.ArrowL->color != kWhite;
      litFrames += lit ? 1 : 0;
      EXPECT_EQ(ui->Lit.ArrowL->shown(), marked && lit);
      EXPECT_FALSE(ui->Lit.ArrowR->shown()) << "the right signal is not chosen";
      EXPECT_FALSE(ui->Lit.HazardButton->shown());
    }
    EXPECT_GT(litFrames, 10) << "it blinked";
    EXPECT_EQ(ui->Lit.ABS->shown(), marked) << "braking with the wheels locking";
    EXPECT_FALSE(ui->Lit.ESP->shown()) << "no stability braking";
  }
}

TEST_F(DrivingControlsTest, ThePushedGearLeverRunsToTheEndShiftsAndComesBack) {
  Start([](Store& s) { keys::Write(s, keys::kGearbox, Drivetrain::kManual); });
  drivetrain->SetEnabled(false);
  Slider* lever = ui->GearStick.LeverSlider;
  struct Push {
    float from;
    std::vector<float> frames;  // the lever's value after each frame
    int gearChange;             // at the frame where it reaches the end
  } const pushes[] = {
      {0.15f,
       {0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f, 0.85f, 0.75f, 0.65f, 0.55f, 0.45f, 0.35f,
        0.25f, 0.15f, 0.0f},
       +1},
      {-0.15f,
       {-0.25f, -0.35f, -0.45f, -0.55f, -0.65f, -0.75f, -0.85f, -0.95f, -0.85f, -0.75f, -0.65f, -0.55f,
        -0.45f, -0.35f, -0.25f, -0.15f, -0.05f, 0.0f},
       -1},
  };
  for (const Push& p : pushes) {
    drivetrain->gear = 3;
    lever->SetValue(p.from);
    for (size_t f = 0; f < p.frames.size(); ++f) {
      game.Run(1);
      EXPECT_NEAR(lever->value(), p.frames[f], 1e-4f) << "push from " << p.from << ", frame " << f + 1;
      EXPECT_EQ(drivetrain->gear, f < 7 ? 3 : 3 + p.gearChange)
          << "push from " << p.from << ", frame " << f + 1;
    }
    EXPECT_FLOAT_EQ(ui->leverStep, DrivingControls::kLeverStep) << "ready for the next push";
  }
  const struct {
    int gear;
    const char* text;
  } gears[] = {{0, "R"}, {1, "N"}, {2, "1"}, {7, "6"}};
  for (const auto& g : gears) {
    drivetrain->gear = g.gear;
    game.Run(1);
    EXPECT_EQ(ui->GearStick.Gear->text, g.text);
  }
}

TEST_F(DrivingControlsTest, TheFrameRateRingStartsFullOfSixties) {
  Start();
  ui->frame = true;
  constexpr float kStep = 1.0f / 64.0f;  // exact: 64 frames a second
  game.Run(10, kStep);
  EXPECT_EQ(ui->maxFps, 64);
  EXPECT_EQ(ui->minFps, 60) << "initial entries still count";
  EXPECT_EQ(ui->mediumFps, (10 * 64 + 50 * 60) / 60);
  EXPECT_EQ(ui->Fps.FPS->text, "FPS 64");
  EXPECT_EQ(ui->Fps.Medium->text, "Medium 60");
  game.Run(50, kStep);
  EXPECT_EQ(ui->minFps, 64) << "60 real samples have replaced them";
  EXPECT_EQ(ui->Fps.MinFPS->text, "MinFPS 64");
  EXPECT_EQ(ui->Fps.MaxFPS->text, "MaxFPS 64");
}

TEST_F(DrivingControlsTest, TheFrameRateSaysWhenThe3DViewIsDrawnSmaller) {
  Start();
  ui->frame = true;
  constexpr float kStep = 1.0f / 32.0f;  // exact: 32 frames a second
  game.engine().device().SetRenderScale(0.7f);
  game.Run(40, kStep);
  EXPECT_EQ(ui->Fps.FPS->text, "FPS 32 3D 70%");
  game.engine().device().SetRenderScale(1.0f);
  game.Run(40, kStep);
  EXPECT_EQ(ui->Fps.FPS->text, "FPS 32");
}

TEST_F(DrivingControlsTest, VeryWideScreensGetBlackSideBars) {
  const struct {
    int width;
    int playArea;
    bool bars;
  } screens[] = {{2100, 2088, true}, {1600, 1600, false}, {1280, 1280, false}};
  for (const auto& s : screens) {
    Start(nullptr, s.width, 720);
    EXPECT_EQ(ui->area.ScreenWidth, s.playArea) << s.width;
    EXPECT_FLOAT_EQ(ui->RectUI.RectPosition->rect().size().x, float(s.playArea)) << s.width;
    EXPECT_FLOAT_EQ(ui->RectUI.LeftRect->rect().size().x, 468.0f);
    EXPECT_EQ(ui->RectUI.BlackFieldLeft->shown(), s.bars) << s.width;
    if (s.bars) {
      EXPECT_NEAR(ui->RectUI.BlackFieldLeft->rect().size().x, 6.0f, 0.01f);
      EXPECT_NEAR(ui->RectUI.BlackFieldRight->rect().min.x, 2094.0f, 0.01f);
    }
  }
  // A window shrunk to a few pixels still lays out.
  Start(nullptr, 3, 2);
  EXPECT_EQ(ui->area.ScreenWidth, 3);
}

TEST_F(DrivingControlsTest, TiltSteeringMovesTheBrakeAndHandbrakeAndRefusesTheArrows) {
  Start([](Store& s) {
    keys::Write(s, keys::kTiltSteering, 1);
    keys::Write(s, keys::kHandbrakeButton, 1);
  });
  const float W = 1280.0f, H = 720.0f;
  EXPECT_FLOAT_EQ(ui->HandBrake->anchoredPosition.x, (W * 0.325f - H * 0.65f) * -1.3f - W * 0.578f);
  EXPECT_FLOAT_EQ(ui->Brake->anchoredPosition.x, (W * 0.325f - H * 0.65f) / -1.6f - W * 0.8f);
  EXPECT_FALSE(ui->Left->interactable);
  EXPECT_FALSE(ui->Left->shown());
  EXPECT_LT(ui->Brake->rect().max.x, ui->RectUI.LeftRect->rect().max.x)
      << "the brake sits under the left thumb";
  EXPECT_GT(ui->Brake->rect().min.x, 0.0f);
  Press(ui->HandBrake);
  EXPECT_TRUE(controller->handbrakeUI);
  Lift();
  EXPECT_FALSE(controller->handbrakeUI);
}

TEST_F(DrivingControlsTest, TheHandbrakeButtonWorksOnlyWhenTheSettingAllowsIt) {
  Start();  // "Rucka" 0
  Press(ui->HandBrake);
  EXPECT_FALSE(controller->handbrakeUI);
  Lift();
  run->levelSettings.handbrakeButton = 1;  // switched on in the pause menu
  game.Run(1);
  Press(ui->HandBrake);
  EXPECT_TRUE(controller->handbrakeUI);
  Lift();
}

TEST_F(DrivingControlsTest, ARightHandDriveCarGetsItsLayoutAsSoonAsItIsKnown) {
  Start();
  const Vec2 signalsBefore = ui->TurnSignalButtons.HazardButton->rect().center();
  controller->RightHandDrive = true;
  game.Run(2);
  const float W = 1280.0f, H = 720.0f;
  const float d = (W * 0.325f - H * 0.65f) * 0.5f;
  EXPECT_FLOAT_EQ(ui->TurnSignalButtons.ArrowL->anchoredPosition.x, d + W * 0.825f);
  EXPECT_FLOAT_EQ(ui->TurnSignalButtons.ArrowL->anchoredPosition.y, 1.5f);
  EXPECT_FLOAT_EQ(ui->Stability.ABS->anchoredPosition.x, d + W * 0.828f);
  EXPECT_FLOAT_EQ(ui->GearStick.LeverSlider->anchoredPosition.x, -W * 0.887f - d);
  EXPECT_GT(ui->TurnSignalButtons.HazardButton->rect().center().x, W / 2)
      << "the signals moved across from " << signalsBefore.x;
  EXPECT_LE(ui->TurnSignalButtons.ArrowR->rect().max.x, W) << "and stay on the screen";
}

TEST_F(DrivingControlsTest, TwoThumbsSteerAndAccelerateAtOnce) {
  Start();
  game.engine().input().SetTouches({Touch{1, ui->Accel->rect().center(), Touch::Phase::Began}});
  game.Run(1);
  game.engine().input().SetTouches({Touch{1, ui->Accel->rect().center(), Touch::Phase::Stationary},
                                    Touch{2, ui->Left->rect().center(), Touch::Phase::Began}});
  game.Run(1);
  EXPECT_TRUE(controller->accelUI);
  EXPECT_TRUE(controller->steerInputL);
  // The steering thumb slides off its button: it lets go, the other pedal stays held.
  game.engine().input().SetTouches({Touch{1, ui->Accel->rect().center(), Touch::Phase::Stationary},
                                    Touch{2, Vec2(640.0f, 300.0f), Touch::Phase::Moved}});
  game.Run(1);
  EXPECT_FALSE(controller->steerInputL);
  EXPECT_TRUE(controller->accelUI);
  // A touch far outside the window lands on nothing.
  game.engine().input().SetTouches({Touch{3, Vec2(-5000.0f, 1e9f), Touch::Phase::Began}});
  game.Run(1);
  EXPECT_FALSE(controller->accelUI);
  EXPECT_FALSE(controller->steerInputL || controller->steerInputR || controller->brakeUI);
}

TEST_F(DrivingControlsTest, StoredSettingsOutOfRangeLeaveTheControlsWorking) {
  for (int stored : {-5, 3, 99}) {
    Start([stored](Store& s) {
      for (const keys::IntKey& k :
           {keys::kTiltSteering, keys::kTurnSignals, keys::kHandbrakeButton, keys::kGearbox, keys::kESP})
        keys::Write(s, k, stored);
    });
    game.Run(30);
    EXPECT_FALSE(ui->GearStick.LeverSlider->shown()) << "only 2 is the manual gearbox, stored " << stored;
    EXPECT_FALSE(ui->TurnSignalButtons.ArrowL->interactable)
        << "only 1 makes the signals usable, stored " << stored;
    Press(ui->Accel);
    EXPECT_TRUE(controller->accelUI) << stored;
    Lift();
    EXPECT_FALSE(controller->accelUI) << "no stuck pedal, stored " << stored;
  }
}

}  // namespace
}  // namespace rv
