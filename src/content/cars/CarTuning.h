#pragma once
// What each car can be tuned with: its engine stages (with the figures measured on the test
// track), its wheel sets, their prices and XP needs, and its memory key; and the function that
// fits a car model with its CarUpgrades component.
#include <array>
#include <memory>
#include <vector>

#include "content/cars/WheelSets.h"
#include "vehicle/CarUpgrades.h"

namespace rv {
class GameObject;
class Material;
}  // namespace rv

namespace rv::content {

struct WheelOption {
  WheelStyle style;
  int XpWheel;
  int priceWheel;
};

struct CarTuningData {
  const char* memoryKey;            // CarUpgrades.recordKey: distinct from every other key
  std::vector<EngineStage> stages;  // index 0 is the stock engine
  std::vector<WheelOption> wheels;  // index 0 is the stock set
};

// The saloon every level drives today.
const CarTuningData& SaloonTuning();

// Gives `car` its CarUpgrades: every wheel set built on the four wheel models (front left, front right,
// rear left, rear right) of tyre `radius`, and `paint` as the body colour the player can change.
CarUpgrades* AddTuning(GameObject* car, const std::array<GameObject*, 4>& wheelModels, float radius,
                       std::shared_ptr<Material> paint, const CarTuningData& data);

}  // namespace rv::content
