// The run controller in a real level: what a crash does in a normal and in a bonus level, the back
// key, the saved camera view, and stored progress and settings that are damaged or out of range.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/Keys.h"
#include "platform/ads/HouseAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "play/BonusLevelRules.h"
#include "play/RunController.h"
#include "support/LogCapture.h"
#include "vehicle/SoundController.h"
#include "vehicle/Tags.h"
#include "world/LevelFixture.h"
#include "world/PickUpPoint.h"

namespace rv::test {
namespace {

class RunTest : public LevelTest {
 protected:
  RunController& Start(Options o = {}) {
    LoadLevel(o);
    run = car->GetComponent<RunController>();
    return *run;
  }
  // A contact of the car with an object tagged `tag`, as the physics reports one.
  void Touch(const char* tag) {
    GameObject* other = game.scene().CreateObject("other");
    other->tag = tag;
    Collision c;
    c.gameObject = other;
    run->OnCollisionEnter(c);
  }
  bool BannerShown() { return static_cast<HouseAds&>(game.engine().ads()).bannerVisible(); }
  void WaitForAds() { game.RunSeconds(HouseAds::kLoadSeconds + 0.1f); }

  RunController* run = nullptr;
  Store& store = game.engine().store();
};

TEST_F(RunTest, ACrashEndsANormalRunWithTheBannerAndCostsFortyInABonusRunWhenThereIsMoneyToLose) {
  struct Case {
    bool bonus;
    const char* tag;
    float earned;
    float after;
    int runState;
    const char* caption;
  };
  const Case cases[] = {
      {false, kTrafficTag, 5.0f, 5.0f, RunState::kGameOver, ""},
      {false, "Road0", 5.0f, 5.0f, RunState::kRunning, ""},
      {true, kTrafficTag, 30.0f, -10.0f, RunState::kRunning, "- 40"},
      {true, kTrafficTag, 0.0f, 0.0f, RunState::kRunning, ""},
      {true, "Road0", 30.0f, 30.0f, RunState::kRunning, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bonus ? "bonus " : "normal ") + c.tag + " " + std::to_string(c.earned));
    Start({.bonus = c.bonus});
    WaitForAds();
    run->PlusMoney = c.earned;
    Touch(c.tag);
    EXPECT_EQ(run->PlusMoney, c.after);
    EXPECT_EQ(run->runState, c.runState);
    EXPECT_EQ(run->ShowBonusMoney, c.caption);
    game.Run(1);
    EXPECT_EQ(BannerShown(), c.runState == RunState::kGameOver);
  }
}

// A crash that ends the run is felt before the game-over screen: the impact plays, the sound stays
// on and the cameras jolt for its moment; then the cameras rest where they were and all is quiet.
TEST_F(RunTest, ACrashIsHeardAndJoltsTheCamerasBeforeTheRunFallsQuiet) {
  Start();
  game.Run(5);
  auto* sound = car->GetComponent<SoundController>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->impactSource, nullptr);
  Transform& chase = run->cameras.chaseCamera->transform();
  const Vec3 rest = chase.localPosition();
  EXPECT_FALSE(sound->impactSource->isPlaying());
  Touch(kTrafficTag);
  EXPECT_EQ(run->ImpactLeft(), 1.0f);
  EXPECT_TRUE(sound->impactSource->isPlaying());
  game.Run(3);
  EXPECT_GT(run->ImpactLeft(), 0.0f);
  EXPECT_EQ(game.engine().audio().listenerVolume(), 1.0f) << "the crash is heard";
  EXPECT_GT(Magnitude(chase.localPosition() - rest), 0.001f) << "the camera jolts";
  game.RunSeconds(RunController::kImpactSeconds);
  EXPECT_EQ(run->ImpactLeft(), 0.0f);
  EXPECT_EQ(game.engine().audio().listenerVolume(), 0.0f) << "game over is silent";
  EXPECT_EQ(chase.localPosition(), rest);
  EXPECT_EQ(run->runState, RunState::kGameOver);
}

// Other ends of a run are not crashes: nothing is felt.
TEST_F(RunTest, ABonusCrashFinesWithoutAJolt) {
  Start({.bonus = true});
  run->PlusMoney = 30.0f;
  Touch(kTrafficTag);
  EXPECT_EQ(run->ImpactLeft(), 0.0f);
}

TEST_F(RunTest, LeavingABonusRunThatLostMoneyLowersTheStoredMoney) {
  keys::Write(store, keys::kMoney, 100);
  Start({.bonus = true});
  run->PlusMoney = 30.0f;
  Touch(kTrafficTag);
  run->ExitToGarage();
  EXPECT_EQ(keys::Read(store, keys::kMoney), 90);
}

TEST_F(RunTest, TheBackKeyPausesAndResumesWithTheBannerAndDoesNothingAfterGameOver) {
  Start();
  WaitForAds();
  auto back = [&] { game.PressKey(Key::Escape); };
  back();
  EXPECT_EQ(run->runState, RunState::kPaused);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(game.engine().time().timeScale, 0.0f);
  const float levelTime = game.engine().time().timeSinceLevelLoad;
  game.Run(10);
  EXPECT_EQ(game.engine().time().timeSinceLevelLoad, levelTime) << "paused time stands still";
  back();
  EXPECT_EQ(run->runState, RunState::kRunning);
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(game.engine().time().timeScale, 1.0f);
  run->runState = RunState::kGameOver;
  back();
  EXPECT_EQ(run->runState, RunState::kGameOver);
}

TEST_F(RunTest, TheSavedViewComesBackAndAViewThatIsNoneStartsInTheDriversSeat) {
  struct Case {
    int stored;
    int view;
    size_t warnings;
  };
  for (const Case& c : {Case{3, 3, 0}, Case{2, 2, 0}, Case{7, 1, 1}, Case{-3, 1, 1}, Case{INT_MIN, 1, 1}}) {
    SCOPED_TRACE(c.stored);
    keys::Write(store, keys::kCamera, c.stored);
    LogCapture log;
    Start();
    EXPECT_EQ(run->cameras.view, c.view);
    EXPECT_EQ(log.At(log::Level::Warning).size(), c.warnings);
    run->Save();
    EXPECT_EQ(keys::Read(store, keys::kCamera), c.view);
  }
}

TEST_F(RunTest, SavingCreditsMoneyXpAndMileageWithoutWrappingAtTheIntLimit) {
  keys::Write(store, keys::kMoney, INT_MAX - 5);
  keys::Write(store, keys::kXp, 40);
  Start({.trafficDensity = 3});
  run->PlusMoney = 100.7f;
  run->runDistance = 51;  // 6.12 km: 6 XP per unit of traffic
  LogCapture log;
  run->Save();
  EXPECT_EQ(keys::Read(store, keys::kMoney), INT_MAX);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
  EXPECT_EQ(keys::Read(store, keys::kXp), 40 + 3 * 6);
  EXPECT_EQ(run->runDistance, 0);
  // With no traffic the distance earns no XP, but the money still counts.
  keys::Write(store, keys::kMoney, 10);
  Start({.trafficDensity = 0});
  run->PlusMoney = 2.9f;
  run->runDistance = 51;
  run->Save();
  EXPECT_EQ(keys::Read(store, keys::kMoney), 12);
  EXPECT_EQ(keys::Read(store, keys::kXp), 58);
}

TEST_F(RunTest, ALanguageThatIsNoneSpeaksTheSystemsAndChoicesOutOfRangeGoBackToTheirDefaults) {
  keys::Write(store, keys::kLanguage, 5);
  keys::Write(store, keys::kTiltSteering, 4);
  LogCapture log;
  Start({.turns = -1});
  EXPECT_FALSE(run->texts.pauseTitle.empty());
  EXPECT_EQ(run->levelSettings.tiltSteering, 0);
  EXPECT_EQ(run->levelSettings.roadTurns, 0);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 3u);
}

TEST_F(RunTest, ABonusRunEndsByItselfAfterTwoMinutesOfDrivingPausesExcluded) {
  Start({.bonus = true});
  run->runState = RunState::kPaused;
  game.RunSeconds(5.0f);
  run->runState = RunState::kRunning;
  game.RunSeconds(BonusLevelRules::kSeconds - 1.0f);
  EXPECT_EQ(run->runState, RunState::kRunning);
  game.RunSeconds(1.5f);
  EXPECT_EQ(run->runState, RunState::kGameOver);
  EXPECT_FALSE(BannerShown()) << "the time limit shows no banner";
  EXPECT_TRUE(run->timeUp());
}

// The end screen tells a run whose time ran out from one that ended otherwise.
TEST_F(RunTest, OnlyTheTimeLimitEndsARunWithTheTimeUp) {
  Start({.bonus = true});
  run->runState = RunState::kGameOver;  // fallen off the road
  game.RunSeconds(BonusLevelRules::kSeconds + 1.0f);
  EXPECT_FALSE(run->timeUp());
}

// Fares count as they are credited; a fine takes money from the run but not from its fares.
TEST_F(RunTest, TheFaresCollectedAreWhatPassengersPaid) {
  Start({.bonus = true});
  run->CollectFare(120);
  game.Run(1);
  run->CollectFare(40);
  game.Run(1);
  Touch(kTrafficTag);
  EXPECT_EQ(run->faresCollected(), 160);
  EXPECT_EQ(run->moneyEarned(), 120);
}

// The bonus HUD's distance is to the nearest unpaid pick-up point ahead of the car; a normal level
// has none.
TEST_F(RunTest, TheNextPassengersAreTheNearestUnpaidOnesAhead) {
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus" : "normal");
    Start({.bonus = bonus});
    game.Run(30);
    float nearest = -1.0f;
    for (const PickUpPoint* p : game.scene().FindObjectsOfType<PickUpPoint>()) {
      const Vec3 to = p->WaitingPlace() - car->transform().position();
      if (Dot(to, car->transform().forward()) > 0.0f && (nearest < 0.0f || Magnitude(to) < nearest))
        nearest = Magnitude(to);
    }
    if (bonus) {
      EXPECT_GT(nearest, 0.0f) << "the road ahead has passengers";
    }
    EXPECT_NEAR(run->NextPassengers(), nearest, 0.01f);
  }
}

}  // namespace
}  // namespace rv::test
