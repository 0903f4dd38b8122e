#include "content/cars/CarTuning.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace rv::content {

const CarTuningData& SaloonTuning() {
  // MaxSpeed and ZeroTo100 are what the stage drive measures for each stage (--drive stages: late
  // automatic gearbox, every driver aid); Mass is the car's body, which no stage changes. The top
  // speed is the rev limit in top gear, so each stage gears taller and brings the power to pull it.
  static const CarTuningData data{
      "SaloonTuning",
      {
          // maxTorque, torqueRPM, maxPower, powerRPM, UpRPM, finalRatio, Mass, MaxSpeed, ZeroTo100,
          // GripFactor, XpStage, priceStage
          {420.0f, 4000.0f, 210000.0f, 5200.0f, 2000.0f, 3.7f, 1500, 261, 5.40f, 1.0f, 0, 0},
          {520.0f, 4000.0f, 265000.0f, 5200.0f, 2000.0f, 3.45f, 1500, 280, 4.86f, 1.1f, 2, 3000},
          {640.0f, 4000.0f, 330000.0f, 5300.0f, 2100.0f, 3.23f, 1500, 299, 4.47f, 1.2f, 4, 8000},
      },
      {{kStockWheels, 0, 0}, {kSportWheels, 1, 1500}, {kRacingWheels, 3, 4000}},
  };
  return data;
}

CarUpgrades* AddTuning(GameObject* car, const std::array<GameObject*, 4>& wheelModels, float radius,
                       std::shared_ptr<Material> paint, const CarTuningData& data) {
  auto* tuning = car->AddComponent<CarUpgrades>();
  tuning->recordKey = data.memoryKey;
  tuning->BodyColor = std::move(paint);
  tuning->Stage = data.stages;
  for (const WheelOption& option : data.wheels) {
    wheel set;
    set.image = WheelThumbnail(option.style);
    set.modelFL = WheelSetVisual(wheelModels[0], radius, option.style);
    set.modelFR = WheelSetVisual(wheelModels[1], radius, option.style);
    set.modelRL = WheelSetVisual(wheelModels[2], radius, option.style);
    set.modelRR = WheelSetVisual(wheelModels[3], radius, option.style);
    set.XpWheel = option.XpWheel;
    set.priceWheel = option.priceWheel;
    tuning->modelsWheel.push_back(set);
  }
  return tuning;
}

}  // namespace rv::content
