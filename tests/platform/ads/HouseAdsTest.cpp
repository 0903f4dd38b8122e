// The desktop's house ads: they load after a short wait, the banner shows only when asked, and the
// full-screen card closes with its button or the back key, which the scene below does not see.
#include <gtest/gtest.h>

#include "platform/ads/HouseAds.h"
#include "platform/gui/GuiContext.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

class BackWatcher : public Component {
 public:
  int backs = 0;
  void Update() override { backs += input().BackPressed(); }
};

class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Load([this](Scene& s) { watcher = s.CreateObject("watcher")->AddComponent<BackWatcher>(); });
  }
  HouseAds& ads() { return static_cast<HouseAds&>(game.engine().ads()); }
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
  EXPECT_NE(game.engine().gui().FindPlaced(HouseAds::kBadge), nullptr) << "labelled as an ad";
  banner->Hide();
  EXPECT_FALSE(ads().bannerVisible());
  banner->Show();
  banner->Destroy();
  EXPECT_FALSE(ads().bannerVisible());
}

TEST_F(HouseAdsTest, TheCardClosesWithTheBackKeyUnseenByTheSceneOrWithItsButton) {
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
  card->Show();
  game.Run(2);
  const PlacedControl* close = game.engine().gui().FindPlaced(HouseAds::kCloseText);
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

TEST(HouseAdsOff, NothingEverLoads) {
  HouseAds off(false);
  auto card = off.CreateInterstitial("unit");
  card->LoadAd();
  Input input;
  off.Frame(input, 100.0f);
  EXPECT_FALSE(card->IsLoaded());
}

}  // namespace
}  // namespace rv
