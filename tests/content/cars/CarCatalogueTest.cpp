// The garage's sheet promises each car's mass, top speed and 0-100 time for every engine stage;
// the stage drive checks the promise on the test track for every catalogue car, as `--drive stages`
// measures it with "select" set to the car.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/Scenes.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/PlayerCar.h"
#include "drivers/StagesDriver.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kFrameLimit = 60 * 900;
constexpr double kSheetSeconds = 0.05;  // s: the sheet's 0-100 is the measured one, to two places
constexpr double kSheetKmh = 1.0;       // km/h: its top speed, to the nearest one

class CatalogueCar : public ::testing::TestWithParam<int> {
 protected:
  const content::CatalogueCar& car() const { return content::Catalogue()[static_cast<size_t>(GetParam())]; }
};

TEST_P(CatalogueCar, EveryStageDrivesAsItsSheetSaysAndEachIsQuicker) {
  test::HeadlessGame game;
  keys::Write(game.engine().store(), keys::kSelect, GetParam());
  content::RegisterScenes(game.engine().scenes());
  drivers::StagesDriver driver;
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  for (int i = 0; i < kFrameLimit && !driver.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json report;
  driver.Report(report);
  SCOPED_TRACE(report.dump());
  const auto& stages = report["stages"];
  ASSERT_EQ(stages.size(), car().tuning->stages.size());
  for (size_t k = 0; k < stages.size(); ++k) {
    const auto& r = stages[k];
    const EngineStage& sheet = car().tuning->stages[k];
    ASSERT_TRUE(r["t0_100_s"].is_number());
    EXPECT_FALSE(r["track_ended"].get<bool>());
    EXPECT_NEAR(r["t0_100_s"].get<double>(), sheet.ZeroTo100, kSheetSeconds) << "stage " << k;
    EXPECT_NEAR(r["top_kmh"].get<double>(), sheet.MaxSpeed, kSheetKmh) << "stage " << k;
    if (k == 0) continue;
    EXPECT_LT(r["t0_100_s"].get<double>(), stages[k - 1]["t0_100_s"].get<double>());
    EXPECT_GT(r["top_kmh"].get<double>(), stages[k - 1]["top_kmh"].get<double>());
  }
}

TEST_P(CatalogueCar, WeighsWhatTheSheetSaysAndStandsStillOnDisplay) {
  test::HeadlessGame game;
  GameObject* shown = nullptr;
  game.Load([&](Scene& s) { shown = s.Instantiate(content::ShowroomCar(car())); });
  const Rigidbody* body = shown->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass(), static_cast<float>(car().stock().Mass));
  EXPECT_EQ(shown->tag, content::kGarageTag);
  const Vec3 before = shown->transform().position();
  game.Run(60);
  EXPECT_EQ(shown->transform().position(), before);
}

INSTANTIATE_TEST_SUITE_P(Every, CatalogueCar,
                         ::testing::Range(0, static_cast<int>(content::Catalogue().size())));

TEST(Catalogue, HasFiveDistinctCarsWithTheFirstFree) {
  const auto& cars = content::Catalogue();
  ASSERT_GE(cars.size(), 5u);
  EXPECT_LE(cars[0].price, 0);
  std::set<std::string> keys;
  for (const content::CatalogueCar& c : cars) {
    // Bought flags and memory keys share the store with every fixed key: none may meet another.
    keys.insert(c.name);
    keys.insert(c.tuning->memoryKey);
    for (const char* fixed : {keys::kSelect.name, keys::kMoney.name, keys::kXp.name, keys::kLanguage.name})
      EXPECT_NE(std::string(c.name), fixed);
  }
  EXPECT_EQ(keys.size(), 2 * cars.size());
}

}  // namespace
}  // namespace rv
