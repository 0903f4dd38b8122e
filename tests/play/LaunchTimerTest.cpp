// The 0-100 timer: when it starts and finishes, the colour of a finished time against the
// reference, and how long the result stays on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "persistence/Keys.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "play/LaunchTimer.h"
#include "play/LevelTexts.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarUpgrades.h"

namespace rv {
namespace {

class LaunchTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keys::Write(game.engine().store(), keys::kLanguage, 2);
    game.Load([this](Scene& s) {
      GameObject* car = s.CreateObject("car");
      s.physics().SetGravity(Vec3(0.0f));  // nothing but the test changes the car's speed
      body = car->AddComponent<Rigidbody>();
      run = car->AddComponent<RunController>();
      timer = car->AddComponent<LaunchTimer>();
      timer->referenceSeconds = 8.0f;
    });
  }
  // Frames at `kmh`.
  void At(float kmh, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      body->SetVelocity(Vec3(0.0f, 0.0f, kmh / kMsToKmh));
      game.Run(1);
    }
  }
  bool Shown() { return game.engine().gui().FindPlaced(timer->Text()) != nullptr; }

  test::HeadlessGame game;
  Rigidbody* body = nullptr;
  RunController* run = nullptr;
  LaunchTimer* timer = nullptr;
};

// A tenth either side of the reference still reads as even.
TEST_F(LaunchTimerTest, AFinishedTimeIsGreenWhenBeatenWhiteWithinATenthAndRedWhenSlower) {
  struct Case {
    float seconds;
    bool finished;
    Color colour;
  };
  const Color red = LaunchTimer::kSlower, green = LaunchTimer::kFaster;
  const float reference = timer->referenceSeconds;
  const Case cases[] = {
      {8.05f, true, kWhite},
      {8.2f, true, red},
      {7.8f, true, green},
      {9.5f, false, kWhite},
      {reference + 0.1f, true, kWhite},
      {reference - 0.1f, true, kWhite},
      {std::nextafter(reference + 0.1f, 9.0f), true, red},
      {std::nextafter(reference - 0.1f, 7.0f), true, green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    timer->launchTime = c.seconds;
    timer->finishTime = c.finished ? 1.0f : 0.0f;
    EXPECT_EQ(timer->TextColor(), c.colour);
  }
}

// For eyes that cannot tell its red from its green, the read-out writes its verdict too: ✓ when the
// reference is beaten, ✗ when slower, nothing when even or still running.
TEST_F(LaunchTimerTest, WithTheColourVisionMarksTheVerdictIsWrittenBeforeTheTime) {
  struct Case {
    float seconds;
    bool finished;
    const char* marked;
  };
  const Case cases[] = {
      {7.8f, true, "✓ 7.8 sec"},
      {8.2f, true, "✗ 8.2 sec"},
      {8.05f, true, " 8.05 sec"},
      {9.5f, false, " 9.5 sec"},
  };
  for (bool marks : {false, true}) {
    run->hudLook.colourVision = marks;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.seconds) + (marks ? " marked" : ""));
      timer->launchTime = c.seconds;
      timer->finishTime = c.finished ? 1.0f : 0.0f;
      const std::string time = " " + ShortFloat(c.seconds) + " sec";
      EXPECT_EQ(timer->Text(), marks ? c.marked : time);
    }
  }
}

// The start keeps moving while the car creeps through 0.8 to 1.8 km/h; from the first frame above
// the band the clock runs, and a car that never was in the band starts nothing.
TEST_F(LaunchTimerTest, TheClockRunsFromTheLastFrameInTheStartBand) {
  struct Case {
    const char* what;
    float creep;          // km/h, held for a second after leaving the stand
    bool throughTheBand;  // a frame at 1 km/h between
    bool running;
  };
  const Case cases[] = {
      {"a creep at 2.5 km/h after the band", 2.5f, true, true},
      {"a creep at 1.7 km/h, still in the band", 1.7f, true, false},
      {"straight from the stand to 2.5 km/h", 2.5f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(0.0f);
    if (c.throughTheBand) At(1.0f);
    const int frames = static_cast<int>(1.0f / test::HeadlessGame::kFrameStep);
    At(c.creep, frames);
    EXPECT_EQ(timer->startTime > 0.0f, c.throughTheBand);
    EXPECT_NEAR(timer->launchTime, c.running ? frames * test::HeadlessGame::kFrameStep : 0.0f, 1e-3f);
  }
}

TEST_F(LaunchTimerTest, AJumpOverTheFinishBandInOneFrameKeepsTheClockRunningUntilAFrameFallsInIt) {
  At(0.0f);
  EXPECT_TRUE(timer->timingArmed);
  At(1.0f);
  ASSERT_GT(timer->startTime, 0.0f);
  At(60.0f, 60);
  At(99.0f);
  At(102.0f);
  EXPECT_EQ(timer->finishTime, 0.0f);
  const float running = timer->launchTime;
  At(110.0f, 30);
  EXPECT_GT(timer->launchTime, running) << "still counting";
  EXPECT_TRUE(Shown());
  At(100.5f);
  ASSERT_GT(timer->finishTime, 0.0f);
  const float final = timer->launchTime;
  At(100.5f, 10);
  EXPECT_EQ(timer->launchTime, final);
  EXPECT_EQ(timer->Text(),
            " " + ShortFloat(static_cast<float>(static_cast<int>(final * 100.0f)) / 100.0f) + " sec");
  // Shown for 3 s of GUI passes (two a frame, each counting one physics step), then gone: 74
  // frames after the finish are 2.96 s, 76 are 3.04 s.
  At(100.5f, 63);
  EXPECT_TRUE(Shown());
  At(100.5f, 2);
  EXPECT_FALSE(Shown());
}

TEST_F(LaunchTimerTest, NothingIsDrawnWhilePausedOrWithTheOptionOffButMeasuringGoesOn) {
  At(0.0f);
  At(1.0f);
  At(50.0f, 10);
  EXPECT_TRUE(Shown());
  run->levelSettings.launchTimerOn = false;
  At(50.0f);
  EXPECT_FALSE(Shown());
  run->levelSettings.launchTimerOn = true;
  run->runState = RunState::kPaused;
  At(50.0f);
  EXPECT_FALSE(Shown());
  EXPECT_GT(timer->startTime, 0.0f);
}

TEST(LaunchTimerReference, IsTheActiveStagesTimeWhenTheCarHasStagesElseTheTimersOwn) {
  struct Case {
    const char* what;
    int stages;  // -1: the car has no upgrades
    int active;  // the record's active stage
    float reference;
    Color at8s;  // the read-out of a finished 8.0 s
  };
  const Case cases[] = {
      {"no upgrades", -1, 0, 8.5f, LaunchTimer::kFaster},
      {"upgrades without stages", 0, 0, 8.5f, LaunchTimer::kFaster},
      {"the active stage", 2, 1, 7.0f, LaunchTimer::kSlower},
      {"a record naming no stage: the stock one", 2, 5, 6.0f, LaunchTimer::kSlower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessGame game;
    LaunchTimer* timer = nullptr;
    game.Load([&](Scene& s) {
      GameObject* car = s.CreateObject("car");
      if (c.stages >= 0) {
        auto* upgrades = car->AddComponent<CarUpgrades>();
        for (int i = 0; i < c.stages; ++i)
          upgrades->Stage.push_back({.ZeroTo100 = 6.0f + static_cast<float>(i)});
        upgrades->Purchases.chosenStage = c.active;  // kept: without a memory key nothing is loaded
      }
      timer = car->AddComponent<LaunchTimer>();
      timer->referenceSeconds = 8.5f;
    });
    EXPECT_EQ(timer->reference(), c.reference);
    timer->launchTime = 8.0f;
    timer->finishTime = 1.0f;
    EXPECT_EQ(timer->TextColor(), c.at8s);
  }
}

}  // namespace
}  // namespace rv
