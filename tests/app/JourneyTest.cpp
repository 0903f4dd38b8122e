// The journey through the whole game from an empty data folder (--drive journey): the scenes it
// passes and every stored value each of them changed, checked against the game's rules for money,
// XP, mileage, paint and settings.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Child.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

constexpr float kFactor = RunController::kRunDistanceFactor;  // XP and km per unit of runDistance

int Truncated(double x) { return static_cast<int>(x); }

// The store as it stands after applying `leg` to `stored`.
void Apply(nlohmann::json& stored, const nlohmann::json& leg) {
  for (const auto& [key, value] : leg["changed"].items()) stored[key] = value;
  for (const auto& key : leg["removed"]) stored.erase(key.get<std::string>());
}

// What a level run changed, from what was stored before it and the run's own figures.
void ExpectRunSaved(const nlohmann::json& before, const nlohmann::json& after, const nlohmann::json& run) {
  SCOPED_TRACE(run.dump());
  const int runDistance = run["metr"];
  const int trafficDensity = run["traff"];
  EXPECT_EQ(after.value("money", 0), before.value("money", 0) + Truncated(run["plus_mony"].get<double>()));
  EXPECT_EQ(after.value("Xp", 0), before.value("Xp", 0) + trafficDensity * Truncated(runDistance * kFactor));
  const std::string mileage = run["car_key"].get<std::string>() + "Probeg";
  EXPECT_NEAR(after.value(mileage, 0.0), before.value(mileage, 0.0) + runDistance * kFactor, 1e-3);
  EXPECT_GE(after.value("camera", 0), CarCameras::kDriverView);
  EXPECT_LE(after.value("camera", 0), CarCameras::kFarView);
}

TEST(Journey, FromAnEmptyFolderThroughLevelOneAndTheBonusLevelTheStoreFollowsTheRules) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir empty;
  const ChildResult r =
      RunChild({RoadvaneBinary(), "--headless", "--drive", "journey", "--data-dir", empty.path()});
  ASSERT_EQ(r.failure, "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.lastOutLine();
  SCOPED_TRACE(report.dump(1));
  ASSERT_TRUE(report["journey_done"].get<bool>()) << report.value("error", "");
  EXPECT_EQ(report["scenes"], nlohmann::json({"start", "garage", "summer1", "garage", "bonus", "garage"}));
  const nlohmann::json& legs = report["legs"];
  const nlohmann::json& runs = report["runs"];
  const nlohmann::json& lines = report["garage_lines"];
  ASSERT_EQ(legs.size(), 6u);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);

  nlohmann::json stored = nlohmann::json::object();
  // The start scene settles the language, nothing else.
  Apply(stored, legs[0]);
  EXPECT_EQ(legs[0]["changed"].size(), 1u);
  EXPECT_TRUE(stored["language"] == 1 || stored["language"] == 2);

  // The garage: the agreement accepted, and its settings saved as the level was chosen.
  Apply(stored, legs[1]);
  EXPECT_EQ(stored["USERAGREEMENT"], 1);
  EXPECT_EQ(stored["BonusCar"], 0);
  EXPECT_EQ(stored["traff"], 2);
  EXPECT_FALSE(stored.contains("money"));

  // Level 1, left by "back" after the crash: the run's money, XP and mileage, and the in-level settings.
  nlohmann::json before = stored;
  Apply(stored, legs[2]);
  EXPECT_FALSE(runs[0]["bonus"].get<bool>());
  EXPECT_EQ(runs[0]["traff"], stored["traff"]);
  EXPECT_GE(runs[0]["plus_mony"].get<double>(), 30.0);
  ExpectRunSaved(before, stored, runs[0]);
  for (const char* key : {"acc", "kRule", "povorotniki", "Rucka", "turns", "Acam", "Rgon"})
    EXPECT_TRUE(stored.contains(key)) << key;
  // The garage shows what the run brought.
  EXPECT_NE(lines[0].get<std::string>().find("$ " + std::to_string(stored["money"].get<int>())),
            std::string::npos);

  // A paint bought in the garage: its price paid, the car's colour record written.
  before = stored;
  Apply(stored, legs[3]);
  EXPECT_EQ(stored["money"], before["money"].get<int>() - 25);
  EXPECT_TRUE(legs[3]["changed"].contains(runs[0]["car_key"].get<std::string>() + "ColorBase"));

  // The first bonus variant: the taxi's run, credited the same way with the bonus level's density 2.
  before = stored;
  Apply(stored, legs[4]);
  EXPECT_TRUE(runs[1]["bonus"].get<bool>());
  EXPECT_EQ(runs[1]["traff"], 2);
  EXPECT_EQ(stored["BonusCar"], 0);
  ExpectRunSaved(before, stored, runs[1]);
  EXPECT_NE(lines[1].get<std::string>().find("$ " + std::to_string(stored["money"].get<int>())),
            std::string::npos);

  // The full-screen ads: none before the first run has ended (the first level's start), one when
  // it has ("back"), none at the bonus level's start so soon after, and one when the bonus run's
  // two minutes have made up the interval.
  EXPECT_EQ(report["interstitials"], 2);
}

// A longer stored interval leaves the journey only the ad after its first run.
TEST(Journey, TheStoredIntervalBetweenFullScreenAdsCapsWhatTheJourneyShows) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir empty;
  const ChildResult r = RunChild({RoadvaneBinary(), "--headless", "--drive", "journey", "--data-dir",
                                  empty.path(), "--set", "adInterval=600"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.lastOutLine();
  ASSERT_TRUE(report["journey_done"].get<bool>()) << report.value("error", "");
  EXPECT_EQ(report["interstitials"], 1);
}

}  // namespace
}  // namespace rv::test
