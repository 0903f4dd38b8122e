#include "content/CarTuning.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace rv::content {

const CarTuningData& SaloonTuning() {
  // Massa, MaxSpeed and Razgon are what the launch drive of each stage measures (--drive stages).
  static const CarTuningData data{
      "SaloonTuning",
      {
          // maxTorque, torqueRPM, maxPower, powerRPM, UpRPM, finalRatio, Massa, MaxSpeed, Razgon,
          // CoefWheel, XpStage, priceStage
          {664.0f, 4000.0f, 317000.0f, 5000.0f, 2000.0f, 3.23f, 1500, 0, 0.0f, 1.0f, 0, 0},
          {760.0f, 4000.0f, 365000.0f, 5100.0f, 2000.0f, 3.23f, 1500, 0, 0.0f, 1.0f, 2, 3000},
          {860.0f, 4200.0f, 415000.0f, 5300.0f, 2100.0f, 3.42f, 1480, 0, 0.0f, 1.08f, 4, 8000},
      },
      {{kStockWheels, 0, 0}, {kSportWheels, 1, 1500}, {kRacingWheels, 3, 4000}},
  };
  return data;
}

Tuning* AddTuning(GameObject* car, const std::array<GameObject*, 4>& wheelModels, float radius,
                  std::shared_ptr<Material> paint, const CarTuningData& data) {
  auto* tuning = car->AddComponent<Tuning>();
  tuning->nameKupleno = data.memoryKey;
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
