// The desktop's house ads: they load after a short wait, the banner shows only when asked, the
// full-screen card closes with its button or the back key, which the scene below does not see, and
// is served only after a run and then once per interval of play; while it is open the game stands
// still and is silent; the ads speak the player's language.
#include <gtest/gtest.h>

#include "platform/ads/HouseAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/GuiContext.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

class BackWatcher : public Component {
 public:
  int backs = 0;
  int fixedSteps = 0;
  void Update() override { backs += input().BackPressed(); }
  void FixedUpdate() override { ++fixedSteps; }
};

class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Load([this](Scene& s) { watcher = s.CreateObject("watcher")->AddComponent<BackWatcher>(); });
  }
  HouseAds& ads() { return static_cast<HouseAds&>(game.engine().ads()); }
  // A card loaded and opened, after a run that lets the cap serve one.
  std::unique_ptr<InterstitialAd> OpenCard() {
    ads().RunEnded(1.0f);
    auto card = ads().CreateInterstitial("unit");
    card->LoadAd();
    game.RunSeconds(HouseAds::kLoadSeconds + 0.1f);
    card->Show();
    game.Run(2);
    return card;
  }
  const PlacedControl* Placed(const char* text) { return game.engine().gui().FindPlaced(text); }
  test::HeadlessGame game;
  BackWatcher* watcher = nullptr;
};

TEST_F(HouseAdsTest, TheBannerShowsOnceLoadedAndOnlyWhileShown) {
  auto banner = ads().CreateBanner("unit", AdSize::Banner, AdPosition::Top);
  banner->LoadAd();
  banner->Show();
  game.Run(1);
  EXPECT_FALSE(ads().bannerVisible()) << "still loading";
  game.RunSeconds(HouseAds::kLoadSeconds);
  EXPECT_TRUE(ads().bannerVisible());
  EXPECT_NE(Placed(ads().texts().badge), nullptr) << "labelled as an ad";
  banner->Hide();
  EXPECT_FALSE(ads().bannerVisible());
  banner->Show();
  banner->Destroy();
  EXPECT_FALSE(ads().bannerVisible());
}

TEST_F(HouseAdsTest, TheCardClosesWithTheBackKeyUnseenByTheSceneOrWithItsButton) {
  ads().RunEnded(1.0f);
  auto card = ads().CreateInterstitial("unit");
  card->LoadAd();
  card->Show();
  EXPECT_FALSE(ads().cardOpen()) << "not loaded yet: nothing is shown";
  game.RunSeconds(HouseAds::kLoadSeconds + 0.1f);
  ASSERT_TRUE(card->IsLoaded());
  card->Show();
  game.Run(2);
  ASSERT_TRUE(ads().cardOpen());
  game.PressKey(Key::Escape);
  EXPECT_FALSE(ads().cardOpen());
  EXPECT_EQ(watcher->backs, 0);
  ads().RunEnded(1.0f);  // no interval set: one card per run
  card->Show();
  game.Run(2);
  const PlacedControl* close = Placed(ads().texts().close);
  ASSERT_NE(close, nullptr);
  // The placed controls are laid out anew every frame: keep the point, not the control.
  const Vec2 at = close->rect.center();
  Input& in = game.engine().input();
  in.SetPointer(at, true);
  game.Run(1);
  in.SetPointer(at, false);
  game.Run(1);
  EXPECT_FALSE(ads().cardOpen());
}

TEST_F(HouseAdsTest, TheCardIsServedAfterTheFirstRunThenOncePerIntervalOfPlay) {
  ads().SetInterstitialInterval(120.0f);
  auto card = ads().CreateInterstitial("unit");
  card->LoadAd();
  game.RunSeconds(HouseAds::kLoadSeconds + 0.1f);
  EXPECT_FALSE(card->IsLoaded()) << "no run has ended yet";
  // Runs of so many seconds of play, each followed by the game's call to show the card.
  const struct {
    float played;
    bool shown;
  } runs[] = {{5.0f, true}, {100.0f, false}, {19.0f, false}, {1.0f, true}, {0.0f, false}, {150.0f, true}};
  int shown = 0;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.played);
    ads().RunEnded(run.played);
    EXPECT_EQ(card->IsLoaded(), run.shown);
    card->Show();
    EXPECT_EQ(ads().cardOpen(), run.shown);
    shown += run.shown;
    EXPECT_EQ(ads().cardsShown(), shown);
    if (ads().cardOpen()) game.PressKey(Key::Escape);
  }
}

TEST_F(HouseAdsTest, WhileTheCardIsOpenNoGameTimePassesAndNothingIsHeard) {
  AudioDevice& audio = game.engine().audio();
  const auto card = OpenCard();
  ASSERT_TRUE(ads().cardOpen());
  const Time& clock = game.engine().time();
  const float levelTime = clock.timeSinceLevelLoad;
  const int steps = watcher->fixedSteps;
  game.RunSeconds(5.0f);
  EXPECT_EQ(clock.timeSinceLevelLoad, levelTime);
  EXPECT_EQ(clock.unscaledDeltaTime, 0.0f);
  EXPECT_EQ(watcher->fixedSteps, steps) << "no physics step";
  EXPECT_TRUE(audio.suspended());
  EXPECT_EQ(audio.listenerVolume(), 1.0f) << "the game's own volume is kept for after";
  game.PressKey(Key::Escape);
  game.Run(10);
  EXPECT_GT(clock.timeSinceLevelLoad, levelTime);
  EXPECT_GT(watcher->fixedSteps, steps);
  EXPECT_FALSE(audio.suspended());
}

TEST_F(HouseAdsTest, ATapOnTheCardReachesNoWidgetBelowIt) {
  game.engine().device().SetScreenSize(1280, 720);
  auto* canvas = game.scene().CreateObject("canvas")->AddComponent<Canvas>();
  auto* below = game.scene().CreateObject("below", &canvas->gameObject())->AddComponent<Button>();
  below->Stretch();  // the whole screen
  const auto card = OpenCard();
  const PlacedControl* close = Placed(ads().texts().close);
  ASSERT_NE(close, nullptr);
  const Vec2 at = close->rect.center();
  game.engine().SetFrameScript([at](Engine& e) {
    e.input().SetPointer(at, true);
    e.input().SetPointer(at, false);
  });
  game.Run(1);
  game.engine().SetFrameScript(nullptr);
  game.Run(2);
  EXPECT_FALSE(ads().cardOpen()) << "a quick tap closes it";
  EXPECT_EQ(below->clicks(), 0);
  EXPECT_FALSE(below->pressed());
}

TEST_F(HouseAdsTest, TheAdsSpeakThePlayersLanguage) {
  const struct {
    SystemLanguage language;
    const char* close;
    const char* badge;
  } cases[] = {{SystemLanguage::Russian, "закрыть", "Реклама"}, {SystemLanguage::English, "close", "Ad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.close);
    ads().SetLanguage(c.language);
    const auto card = OpenCard();
    EXPECT_NE(Placed(c.close), nullptr);
    EXPECT_NE(Placed(c.badge), nullptr);
    game.PressKey(Key::Escape);
  }
}

TEST(HouseAdsOff, NothingEverLoads) {
  HouseAds off(false);
  off.RunEnded(1000.0f);
  auto card = off.CreateInterstitial("unit");
  card->LoadAd();
  Input input;
  off.Frame(input, 100.0f);
  EXPECT_FALSE(card->IsLoaded());
}

}  // namespace
}  // namespace rv
