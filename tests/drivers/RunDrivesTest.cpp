// A run from start to game over and a run left from the pause page, driven through the real GUI
// with the pointer, as `--drive crash` and `--drive pause` run them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/CrashDriver.h"
#include "drivers/PauseDriver.h"
#include "persistence/Keys.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kFrameLimit = 60 * 300;  // five minutes of simulated frames

nlohmann::json Drive(drivers::Driver& driver, uint32_t seed, int trafficDensity) {
  test::HeadlessGame game(seed);
  content::RegisterScenes(game.engine().scenes());
  keys::Write(game.engine().store(), keys::kTrafficDensity, trafficDensity);
  game.engine().scenes().LoadScene("summer1");
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  for (int i = 0; i < kFrameLimit && !driver.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json report;
  driver.Report(report);
  return report;
}

TEST(RunDrives, ADriveStoppedBeforeItsFirstStepStillReports) {
  drivers::CrashDriver driver;
  nlohmann::json report;
  ASSERT_NO_THROW(driver.Report(report));
  EXPECT_FALSE(report["finished"].get<bool>());
}

TEST(RunDrives, ACrashEndsTheRunAndBackCreditsTheTruncatedEarningsAndTheDistancesXp) {
  drivers::CrashDriver driver;
  const nlohmann::json r = Drive(driver, 3, 3);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>());
  EXPECT_EQ(r["paus"], 2);
  EXPECT_GT(r["plus_mony"].get<float>(), 0.0f);
  EXPECT_EQ(r["scene_after"], "garage");
  const nlohmann::json& stored = r["stored_after"];
  EXPECT_EQ(stored["money"], r["money_before"].get<int>() + static_cast<int>(r["plus_mony"].get<float>()));
  EXPECT_EQ(stored["Xp"], 3 * static_cast<int>(r["metr"].get<float>() * 0.12f));
  EXPECT_GT(stored["mileage"].get<float>(), 0.0f);
}

TEST(RunDrives, LeavingFromThePausePageStoresEverySettingThePageChanged) {
  drivers::PauseDriver driver;
  const nlohmann::json r = Drive(driver, 3, 3);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>());
  EXPECT_EQ(r["paus_reached"], 1);
  const nlohmann::json& written = r["memory_written"];
  EXPECT_EQ(written, (nlohmann::json{{"acc", 1},
                                     {"kRule", 0.2f},
                                     {"povorotniki", 1},
                                     {"Rucka", 1},
                                     {"turns", 1},
                                     {"Acam", 1},
                                     {"Rgon", 0}}));
  for (const auto& [key, value] : written.items()) EXPECT_EQ(r["stored_after"][key], value) << key;
}

}  // namespace
}  // namespace rv
