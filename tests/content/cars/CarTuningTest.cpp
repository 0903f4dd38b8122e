// The player car's tuning as a level meets it: every stage reaches the drivetrain and the car
// controller, each stage is faster than the one before and the garage's sheet shows what the car
// measures, and every wheel set is its own look.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "content/road/TestTrack.h"
#include "drivers/StagesDriver.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Tags.h"

namespace rv::content {
namespace {

using test::HeadlessGame;

constexpr float kSheetSeconds = 0.05f;  // s: the sheet's 0-100 is the measured one, to two places
constexpr int kSheetKmh = 1;            // km/h: its top speed, to the nearest one

// The saloon, which these tuning figures belong to.
void SelectSaloon(HeadlessGame& game) { keys::Write(game.engine().store(), keys::kSelect, kReferenceCar); }

GameObject* LoadTrack(HeadlessGame& game) {
  SelectSaloon(game);
  game.Load(BuildTestTrack, kTestTrackName);
  return game.scene().FindWithTag(kPlayerTag);
}

std::string RecordWithStage(int stage) {
  return R"({"kuplenoWheel":[1,0,0],"memIndexWheel":0,"kuplenoStage":[1,1,1],"MemIndexStage":)" +
         std::to_string(stage) + "}";
}

TEST(CarTuning, EveryStageReachesTheDrivetrainAndTheCarController) {
  const CarTuningData& data = SaloonTuning();
  for (size_t k = 0; k < data.stages.size(); ++k) {
    SCOPED_TRACE(k);
    HeadlessGame game;
    game.engine().store().SetString(data.memoryKey, RecordWithStage(static_cast<int>(k)));
    GameObject* car = LoadTrack(game);
    const EngineStage& s = data.stages[k];
    const auto* d = car->GetComponent<Drivetrain>();
    EXPECT_EQ(d->maxTorque, s.maxTorque);
    EXPECT_EQ(d->torqueRPM, s.torqueRPM);
    EXPECT_EQ(d->maxPower, s.maxPower);
    EXPECT_EQ(d->powerRPM, s.powerRPM);
    EXPECT_EQ(d->UpRPM, s.UpRPM);
    EXPECT_EQ(d->finalDriveRatio, s.finalRatio);
    EXPECT_EQ(car->GetComponent<CarController>()->stageGripFactor, s.GripFactor);
  }
}

TEST(CarTuning, AStageThatIsNotOneOfTheCarsRunsTheStockOneAndSaysSo) {
  HeadlessGame game;
  GameObject* car = LoadTrack(game);
  test::LogCapture log;
  car->GetComponent<CarUpgrades>()->stage(7);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
  EXPECT_EQ(car->GetComponent<Drivetrain>()->maxTorque, SaloonTuning().stages[0].maxTorque);
}

TEST(CarTuning, EachStageIsFasterAndTheSheetShowsWhatTheCarMeasures) {
  HeadlessGame game;
  SelectSaloon(game);
  RegisterScenes(game.engine().scenes());
  drivers::StagesDriver driver;
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  for (int i = 0; i < 60 * 600 && !driver.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json report;
  driver.Report(report);
  SCOPED_TRACE(report.dump());
  const auto& stages = report["stages"];
  ASSERT_EQ(stages.size(), SaloonTuning().stages.size());
  for (size_t k = 0; k < stages.size(); ++k) {
    const auto& r = stages[k];
    ASSERT_TRUE(r["t0_100_s"].is_number());
    EXPECT_FALSE(r["track_ended"].get<bool>());
    EXPECT_NEAR(r["t0_100_s"].get<double>(), r["sheet_Razgon"].get<double>(), kSheetSeconds);
    EXPECT_NEAR(r["top_kmh"].get<double>(), r["sheet_MaxSpeed"].get<double>(), kSheetKmh);
    if (k == 0) continue;
    EXPECT_LT(r["t0_100_s"].get<double>(), stages[k - 1]["t0_100_s"].get<double>());
    EXPECT_GT(r["top_kmh"].get<double>(), stages[k - 1]["top_kmh"].get<double>());
  }
}

TEST(CarTuning, EveryWheelSetHasItsOwnModelsAndThumbnail) {
  HeadlessGame game;
  const CarUpgrades* t = LoadTrack(game)->GetComponent<CarUpgrades>();
  ASSERT_GE(t->modelsWheel.size(), 3u);
  for (size_t i = 0; i < t->modelsWheel.size(); ++i) {
    const wheel& w = t->modelsWheel[i];
    for (const GameObject* m : {w.modelFL, w.modelFR, w.modelRL, w.modelRR}) {
      ASSERT_NE(m, nullptr);
      EXPECT_NE(m->GetComponent<MeshRenderer>(), nullptr);
      EXPECT_EQ(m->activeSelf(), i == 0);  // the stock set is mounted
    }
    const auto* image = dynamic_cast<const Texture2D*>(w.image.get());
    ASSERT_NE(image, nullptr);
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(image->pixels(), dynamic_cast<const Texture2D*>(t->modelsWheel[j].image.get())->pixels());
  }
}

}  // namespace
}  // namespace rv::content
