// The garage tour as `--drive garage-tour --set money=100000` runs it: from the start scene, by
// pointer presses alone, through the agreement (or past it, accepted before), round the catalogue, a
// purchase and level 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "content/cars/CarCatalogue.h"
#include "drivers/GarageTour.h"
#include "persistence/Keys.h"
#include "persistence/SaveFile.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// `tour` played from the start scene to its end; its report.
nlohmann::json Play(test::HeadlessGame& game, drivers::GarageTour& tour) {
  content::RegisterScenes(game.engine().scenes());
  game.engine().scenes().LoadScene(content::kStartScene);
  game.engine().SetFrameScript([&tour](Engine& e) { tour.Frame(e); });
  for (int i = 0; i < 2000 && !tour.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json r;
  tour.Report(r);
  EXPECT_EQ(tour.failure(), "");
  return r;
}

// The tour from the start scene, with money 100000 and `agreement` stored.
nlohmann::json Tour(int agreement) {
  test::HeadlessGame game;
  keys::Write(game.engine().store(), keys::kMoney, 100000);
  keys::Write(game.engine().store(), keys::kUserAgreement, agreement);
  drivers::GarageTour tour;
  return Play(game, tour);
}

TEST(GarageTour, BuysTheFirstAffordableCarAndDrivesItInLevelOne) {
  const nlohmann::json r = Tour(0);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["tour_done"].get<bool>());
  EXPECT_EQ(r["scenes"], nlohmann::json({"start", "garage", "summer1"}));
  const auto& cars = content::Catalogue();
  ASSERT_EQ(r["browsed"].size(), cars.size() + 1);
  for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(r["browsed"][i], cars[i].name);
  EXPECT_EQ(r["bought"], cars[1].name);
  EXPECT_EQ(r["driving"], cars[1].name);
  EXPECT_EQ(r["stored"]["money"], 100000 - cars[1].price);
  EXPECT_EQ(r["stored"]["select"], 1);
  EXPECT_EQ(r["stored"]["bought"][cars[1].name], 1);
  EXPECT_EQ(r["stored"]["bought"][cars[2].name], 0);
  EXPECT_EQ(r["stored"]["USERAGREEMENT"], 1);
}

TEST(GarageTour, GoesOnPastAnAgreementAcceptedBefore) {
  const nlohmann::json r = Tour(1);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["tour_done"].get<bool>());
  EXPECT_EQ(r["scenes"], nlohmann::json({"start", "garage", "summer1"}));
  EXPECT_EQ(r["bought"], content::Catalogue()[1].name);
}

// Taps whose press and lift come in one frame, as a touchpad or a fast finger gives them.
TEST(GarageTour, EveryQuickTapOnAGarageButtonIsOneClick) {
  test::HeadlessGame game;
  const nlohmann::json r = Play(game, *drivers::GarageTour::QuickTaps());
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["tour_done"].get<bool>());
  EXPECT_EQ(r["clicks"], 26) << "each tap one click, none lost";
  EXPECT_EQ(r["scenes"], nlohmann::json({"start", "garage", "summer1"}));
  EXPECT_EQ(r["stored"]["USERAGREEMENT"], 1);
}

TEST(GarageTour, TheSaveTourWritesTheSaveAndReadsItBack) {
  test::HeadlessGame game;
  keys::Write(game.engine().store(), keys::kMoney, 700);
  const nlohmann::json r = Play(game, *drivers::GarageTour::SaveTour(0));
  SCOPED_TRACE(r.dump());
  EXPECT_TRUE(r["tour_done"].get<bool>());
  const std::filesystem::path data = game.dataDir();
  const auto save = nlohmann::json::parse(std::ifstream(data / save_file::kFileName), nullptr, false);
  EXPECT_EQ(save["keys"]["money"]["value"], 700);
  EXPECT_EQ(keys::Read(game.engine().store(), keys::kMoney), 700);
  // Only the import backs the store up here: no level was run.
  EXPECT_TRUE(std::filesystem::exists(data / "backups" / "store-1.sqlite3"));
}

}  // namespace
}  // namespace rv
