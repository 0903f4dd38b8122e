// The tuning tour as `--drive tuning-tour --set money=100000 --set Xp=1000` runs it: a stage, a
// wheel set and a paint bought through the garage's widgets, and the car in level 1 wearing them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "content/cars/CarCatalogue.h"
#include "drivers/TuningTour.h"
#include "persistence/ColorRecord.h"
#include "persistence/Keys.h"
#include "persistence/PurchaseRecord.h"
#include "support/HeadlessGame.h"

namespace rv::drivers {
namespace {

constexpr int kFrameLimit = 60 * 60;

TEST(TuningTour, WhatTheGarageSoldIsWhatTheLevelsCarIsGiven) {
  test::HeadlessGame game;
  Store& store = game.engine().store();
  keys::Write(store, keys::kMoney, 100000);
  keys::Write(store, keys::kXp, 1000);
  content::RegisterScenes(game.engine().scenes());
  game.engine().scenes().LoadScene(content::kStartScene);
  TuningTour tour;
  game.engine().SetFrameScript([&tour](Engine& e) { tour.Frame(e); });
  for (int i = 0; i < kFrameLimit && !tour.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  nlohmann::json r;
  tour.Report(r);
  SCOPED_TRACE(r.dump());
  ASSERT_TRUE(r["tour_done"].get<bool>());

  const content::CatalogueCar& car = content::Catalogue().front();
  const content::CarTuningData& tuning = *car.tuning;
  const EngineStage& stage = tuning.stages.back();
  const nlohmann::json& level = r["level"];
  EXPECT_EQ(level["car"], car.name);
  EXPECT_EQ(level["maxTorque"].get<float>(), stage.maxTorque);
  EXPECT_EQ(level["finalDriveRatio"].get<float>(), stage.finalRatio);
  EXPECT_EQ(level["razgon"].get<float>(), stage.ZeroTo100);
  EXPECT_EQ(level["CoefWheelStage"].get<float>(), stage.GripFactor);
  EXPECT_EQ(level["wheel_sets_shown"], nlohmann::json::array({tuning.wheels.size() - 1}));
  EXPECT_GT(level["kmh"].get<float>(), 30.0f);

  const PurchaseRecord k =
      PurchaseRecord::Load(store.GetString(tuning.memoryKey), tuning.wheels.size(), tuning.stages.size(), "");
  EXPECT_EQ(k.chosenWheel, static_cast<int>(tuning.wheels.size()) - 1);
  EXPECT_EQ(k.chosenStage, static_cast<int>(tuning.stages.size()) - 1);
  const auto paint = ColorRecord::Decode(store.GetString(std::string(tuning.memoryKey) + "ColorBase"));
  ASSERT_TRUE(paint.has_value());
  EXPECT_EQ(level["paint"][0].get<float>(), paint->r);
  EXPECT_EQ(keys::Read(store, keys::kMoney),
            100000 - tuning.stages.back().priceStage - tuning.wheels.back().priceWheel - 25);
}

}  // namespace
}  // namespace rv::drivers
