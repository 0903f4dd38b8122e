// The run controller in a real level: what a crash does in a normal and in a bonus level, the back
// key, the saved camera view, and stored progress and settings that are damaged or out of range.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/Keys.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "play/BonusLevelRules.h"
#include "play/RunController.h"
#include "support/LogCapture.h"
#include "vehicle/Tags.h"
#include "world/LevelFixture.h"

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

TEST_F(RunTest, AStoredTrafficDensityOutsideTheGaragesRangeIsHeldToItAndNeverTakesXpAway) {
  struct Case {
    int stored;
    int density;
  };
  for (const Case& c : {Case{-1, 0}, Case{INT_MIN, 0}, Case{7, 3}, Case{INT_MAX, 3}}) {
    SCOPED_TRACE(c.stored);
    keys::Write(store, keys::kXp, 600);
    LogCapture log;
    Start({.trafficDensity = c.stored});
    ASSERT_EQ(log.At(log::Level::Warning).size(), 1u);
    EXPECT_NE(log.At(log::Level::Warning)[0].find("\"traff\""), std::string::npos);
    EXPECT_EQ(run->TrafficDensity(), c.density);
    run->runDistance = 51;  // 6.12 km: 6 XP per unit of traffic
    run->Save();
    EXPECT_EQ(keys::Read(store, keys::kXp), 600 + 6 * c.density);
  }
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
}

}  // namespace
}  // namespace rv::test
