// The bonus drive, as `--drive bonus --scene bonus --set BonusCar=2` runs it: fares collected at
// the pick-up points, a pause that the time limit does not count, and the end at 120 s.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/BonusDriver.h"
#include "persistence/Keys.h"
#include "play/BonusLevelRules.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kFrameLimit = 60 * 150;  // frames: the run and its pause, with room to spare

TEST(BonusDrive, CollectsFaresOfTheThirdVariantAndEndsAtTheTimeLimitNotCountingThePause) {
  test::HeadlessGame game;
  content::RegisterScenes(game.engine().scenes());
  keys::Write(game.engine().store(), keys::kBonusCar, 2);
  game.engine().scenes().LoadScene(content::kBonusScene);
  drivers::BonusDriver driver;
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  int frames = 0;
  for (; frames < kFrameLimit && !driver.finished(); ++frames) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json r;
  driver.Report(r);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(driver.finished());

  const std::vector<int> fares = r["fares"];
  EXPECT_GE(fares.size(), 2u);
  for (int fare : fares) {
    EXPECT_EQ(fare % 40, 0);
    EXPECT_GE(fare, 120);
    EXPECT_LE(fare, 280);
  }
  // Every fare reached the run's money; each crash with traffic took 40 of it while there was any.
  const int total = r["fare_total"], hits = r["traffic_hits"];
  const float plus = r["plus_mony"];
  EXPECT_LE(plus, static_cast<float>(total));
  EXPECT_GE(plus, static_cast<float>(total - BonusLevelRules::kTrafficHitCost * hits));

  EXPECT_EQ(r["ended_by"], "time limit");
  EXPECT_NEAR(r["end_level_seconds"].get<float>(), BonusLevelRules::kSeconds, 0.05f);
  const float paused = r["paused_real_seconds"];
  EXPECT_NEAR(paused, drivers::BonusDriver::kPauseFor, 0.1f);
  EXPECT_NEAR(frames * test::HeadlessGame::kFrameStep, BonusLevelRules::kSeconds + paused, 0.1f);
  EXPECT_EQ(r["nan_count"], 0);
  EXPECT_EQ(r["road_breaks"], 0);
}

}  // namespace
}  // namespace rv
