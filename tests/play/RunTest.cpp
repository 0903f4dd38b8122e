// The run controller in a real level: what a crash does in a normal and in a bonus level, the back
// key, the saved camera view, and stored progress and settings that are damaged or out of range.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/CarMileage.h"
#include "persistence/Keys.h"
#include "platform/ads/HouseAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "play/BonusLevelRules.h"
#include "play/RunController.h"
#include "support/LogCapture.h"
#include "support/RefusedWrite.h"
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

// A caption counts down one physics step in each of the frame's two GUI passes: four seconds of
// them are a hundred frames.
TEST_F(RunTest, AFareOrAFineCaptionStaysFourSeconds) {
  struct Case {
    const char* caption;
    bool crash;  // else a fare
  };
  for (const Case& c : {Case{"+ 10", false}, Case{"- 40", true}}) {
    SCOPED_TRACE(c.caption);
    Start({.bonus = true});
    run->PlusMoney = 50.0f;
    if (c.crash)
      Touch(kTrafficTag);
    else
      run->CollectFare(10);
    game.Run(99);  // 3.96 s
    EXPECT_NE(game.engine().gui().FindPlaced(c.caption), nullptr);
    game.Run(2);  // 4.04 s
    EXPECT_EQ(game.engine().gui().FindPlaced(c.caption), nullptr);
    EXPECT_EQ(run->ShowBonusMoney, "");
  }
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
  run->runDistance = 55;  // 6.6 km: 6 XP per unit of traffic, the distance truncated
  LogCapture log;
  run->Save();
  EXPECT_EQ(keys::Read(store, keys::kMoney), INT_MAX);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
  EXPECT_EQ(keys::Read(store, keys::kXp), 40 + 3 * 6);
  EXPECT_EQ(run->runDistance, 55);  // the game-over screen still shows it
  // With no traffic the distance earns no XP, but the money still counts.
  keys::Write(store, keys::kMoney, 10);
  Start({.trafficDensity = 0});
  run->PlusMoney = 2.9f;
  run->runDistance = 51;
  run->Save();
  EXPECT_EQ(keys::Read(store, keys::kMoney), 12);
  EXPECT_EQ(keys::Read(store, keys::kXp), 58);
}

// A run saved as the game goes to the background and again as it is left credits each coin,
// metre and XP once; what it earned in between is credited the second time.
TEST_F(RunTest, ARunSavedTwiceCreditsOnlyWhatItEarnedSinceTheFirstSave) {
  keys::Write(store, keys::kMoney, 100);
  keys::Write(store, keys::kXp, 40);
  Start({.trafficDensity = 2});
  const auto* mileage = car->GetComponent<CarMileage>();
  ASSERT_TRUE(mileage && !mileage->mileageKey.empty());
  const float before = mileage->mileage;
  run->PlusMoney = 20.6f;
  run->runDistance = 12;  // 1.44 units: 1 XP per unit of traffic
  run->Save();
  run->Save();
  EXPECT_EQ(keys::Read(store, keys::kMoney), 120);
  EXPECT_EQ(keys::Read(store, keys::kXp), 42);
  run->PlusMoney = 31.2f;
  run->runDistance = 25;  // 3.0 units over the run: 2 more than the first save credited
  run->Save();
  EXPECT_EQ(keys::Read(store, keys::kMoney), 131);
  EXPECT_EQ(keys::Read(store, keys::kXp), 46);
  EXPECT_NEAR(store.GetFloat(mileage->mileageKey), before + 25 * RunController::kRunDistanceFactor, 1e-4);
}

// The store refuses the XP: neither the money nor the mileage is credited without it, and the run
// keeps what it would credit.
TEST_F(RunTest, ARunSaveThatCannotBeWrittenWholeCreditsNothing) {
  keys::Write(store, keys::kMoney, 100);
  keys::Write(store, keys::kXp, 40);
  Start({.trafficDensity = 3});
  const auto* mileage = car->GetComponent<CarMileage>();
  ASSERT_TRUE(mileage && !mileage->mileageKey.empty());
  const float before = mileage->mileage;
  run->PlusMoney = 100.7f;
  run->runDistance = 51;
  test::RefuseWritesOf(game.dataDir(), keys::kXp.name);
  run->Save();
  EXPECT_EQ(run->money, 100);
  EXPECT_EQ(run->experience, 40);
  EXPECT_EQ(run->runDistance, 51);
  EXPECT_EQ(mileage->mileage, before);
  Store file(game.dataDir());
  for (const Store* s : {&store, &file}) {
    EXPECT_EQ(keys::Read(*s, keys::kMoney), 100);
    EXPECT_EQ(keys::Read(*s, keys::kXp), 40);
    EXPECT_FALSE(s->HasKey(mileage->mileageKey));
  }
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

TEST_F(RunTest, AFullScreenAdHoldsTheBonusCountdownTheEarningsAndTheCar) {
  Start({.bonus = true});
  HouseAds& ads = static_cast<HouseAds&>(game.engine().ads());
  ads.RunEnded(1.0f);  // a run before this one lets the ad be served
  auto card = ads.CreateInterstitial("unit");
  card->LoadAd();
  game.RunSeconds(HouseAds::kLoadSeconds + 0.1f);
  card->Show();
  game.Run(1);
  ASSERT_TRUE(ads.cardOpen());
  const float timeLeft = run->TimeLeft();
  const float earned = run->PlusMoney;
  const Vec3 at = car->transform().position();
  game.RunSeconds(11.0f);
  EXPECT_EQ(run->TimeLeft(), timeLeft);
  EXPECT_EQ(run->PlusMoney, earned);
  EXPECT_EQ(car->transform().position(), at);
  game.PressKey(Key::Escape);
  game.RunSeconds(1.0f);
  EXPECT_LT(run->TimeLeft(), timeLeft) << "the clock goes on once the ad is closed";
}

// "anew" again and again: the first run's end brings the full-screen ad, the next short runs none
// until the stored interval of play has passed.
TEST_F(RunTest, RestartingShowsTheFullScreenAdAfterTheFirstRunThenOncePerIntervalOfPlay) {
  keys::Write(store, keys::kAdInterval, 20);
  HouseAds& ads = static_cast<HouseAds&>(game.engine().ads());
  const float runs[] = {3.0f, 8.0f, 8.0f, 8.0f};  // s of play before each "anew"
  const int shownAfter[] = {1, 1, 1, 2};          // 8 + 8 + 8 s make up the 20 s
  for (size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE(i);
    Start();
    game.RunSeconds(runs[i]);
    run->RestartLevel();
    game.Run(1);
    EXPECT_EQ(ads.cardsShown(), shownAfter[i]);
    if (ads.cardOpen()) game.PressKey(Key::Escape);
  }
}

// A slow machine's frames are longer, and each GUI pass earns for its frame's length.
TEST_F(RunTest, ASecondAtTheSameSpeedEarnsTheSameAtAnyFrameRate) {
  const Vec3 velocity(0.0f, 0.0f, 30.0f);  // m/s
  const struct { float fps; } rates[] = {{60.0f}, {20.0f}, {144.0f}};
  float atSixty = 0.0f;
  for (const auto& rate : rates) {
    SCOPED_TRACE(rate.fps);
    Start();
    Rigidbody* body = car->GetComponent<Rigidbody>();
    game.engine().SetFrameScript([body, velocity](Engine&) { body->SetVelocity(velocity); });
    game.RunSeconds(1.0f, 1.0f / rate.fps);
    game.engine().SetFrameScript(nullptr);
    if (rate.fps == 60.0f) atSixty = run->PlusMoney;
    EXPECT_NEAR(run->PlusMoney, atSixty, 0.02f * atSixty);
  }
  EXPECT_GT(atSixty, 0.0f);
}

}  // namespace
}  // namespace rv::test
