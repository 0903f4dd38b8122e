// The game-over chart driven through the real GUI with the pointer, as `--drive chart` runs it: a
// run into the traffic, then a tap on the chart's switch, which overlays the level's best run; a
// damaged best run is said once and overlays nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/ChartDriver.h"
#include "persistence/Keys.h"
#include "play/BestRunFile.h"
#include "play/TelemetryCsv.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv::test {
namespace {

constexpr int kFrameLimit = 60 * 300;
constexpr int kSummer1 = 2;  // the scene index the best run's file is named by

// The chart drive on summer1 with traffic, the level's best-run file holding `bestRun` first.
nlohmann::json DriveWithBest(const std::string& bestRun) {
  HeadlessGame game(3);
  const BestRunFile file(game.dataDir() + "/replays", kSummer1);
  std::filesystem::create_directories(std::filesystem::path(file.path()).parent_path());
  std::ofstream(file.path(), std::ios::binary) << bestRun;
  content::RegisterScenes(game.engine().scenes());
  keys::Write(game.engine().store(), keys::kTrafficDensity, 3);
  game.engine().scenes().LoadScene("summer1");
  drivers::ChartDriver driver;
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  for (int i = 0; i < kFrameLimit && !driver.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json report;
  driver.Report(report);
  report["failure"] = driver.failure();
  return report;
}

std::string ABestRun(int money) {
  std::ostringstream text;
  text << "roadvane best run," << money << "\n";
  WriteTelemetryCsv(text, {{50.0f, 90.0f, 1.0f, 0.0f, 3, 4000.0f, false, false, false, 1},
                           {100.0f, 95.0f, 1.0f, 0.0f, 3, 4200.0f, false, false, false, 0}});
  return text.str();
}

TEST(ChartDrive, TheSwitchTappedOnTheGameOverScreenOverlaysTheBestRun) {
  const nlohmann::json r = DriveWithBest(ABestRun(500));
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>()) << r["failure"];
  EXPECT_EQ(r["paus"], 2);
  EXPECT_GT(r["chart_samples"].get<int>(), 10);
  EXPECT_EQ(r["pressed"], nlohmann::json::array({"compare with best"}));
  EXPECT_TRUE(r["chart_best_shown"].get<bool>());
  EXPECT_EQ(r["chart_best_money"], 500);
}

TEST(ChartDrive, ADamagedBestRunIsSaidOnceAndNothingIsOverlaid) {
  std::string damaged = ABestRun(500);
  damaged.resize(damaged.size() - 6);
  LogCapture log;
  const nlohmann::json r = DriveWithBest(damaged);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["finished"].get<bool>()) << r["failure"];
  EXPECT_TRUE(r["chart_best_shown"].get<bool>());
  EXPECT_TRUE(r["chart_best_money"].is_null());
  int said = 0;
  for (const std::string& line : log.At(log::Level::Warning))
    said += line.find("best run") != std::string::npos;
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace rv::test
