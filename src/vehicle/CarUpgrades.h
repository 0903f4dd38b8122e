#pragma once
// The upgrades of one car model: engine stages, wheel sets, the body paint and the mileage, with
// the purchase record that says which are bought. It mounts the bought wheels and paints the body;
// in a level it also writes the active stage into the drivetrain and the car controller. Whoever
// shows or measures the car (the garage's sheet, the 0-100 timer) reads the stage figures here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/CarMileage.h"
#include "persistence/PurchaseRecord.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {

class CarController;
class Drivetrain;
class GameObject;
class Material;
class Texture2D;

// One wheel set: its four corner models and what it costs.
struct wheel {
  std::shared_ptr<Texture2D> image;  // thumbnail for the wheel list; may be absent
  GameObject* modelFL = nullptr;
  GameObject* modelFR = nullptr;
  GameObject* modelRL = nullptr;
  GameObject* modelRR = nullptr;
  int XpWheel = 0;     // XP level 0..10 needed to buy
  int priceWheel = 0;  // money
};

// One engine stage: the drivetrain figures it sets and the figures shown for it.
struct EngineStage {
  float maxTorque = 0.0f;   // N·m
  float torqueRPM = 0.0f;   // rpm
  float maxPower = 0.0f;    // W
  float powerRPM = 0.0f;    // rpm
  float UpRPM = 0.0f;       // rpm, how much later the late automatic mode shifts
  float finalRatio = 0.0f;  // final drive ratio
  int Mass = 0;             // kg, shown
  int MaxSpeed = 0;         // km/h, shown; measured on the test track
  float ZeroTo100 = 0.0f;   // s, 0-100 km/h, shown and the timer's reference; measured
  float GripFactor = 1.0f;  // grip and brake coefficient for the car controller
  int XpStage = 0;          // XP level needed to buy
  int priceStage = 0;       // money
};

// Writes the stage's engine figures into a car's drivetrain: what a level does with the active
// stage and what a car is built with before its stage is known.
void PutEngineFigures(Drivetrain& drivetrain, const EngineStage& stage);

// The mileage (under mileageKey = recordKey + "Probeg") comes from CarMileage, by
// which the run controller credits each run.
class CarUpgrades : public Component, public CarMileage {
 public:
  Drivetrain* drivetrain = nullptr;     // looked up when first enabled; absent in the garage
  CarController* car = nullptr;         // the same
  std::shared_ptr<Material> BodyColor;  // the body paint; absent: the car cannot be painted
  Color DefaultBase{1.0f};              // the saved base colour ("_Color")
  Color DefaultSpec{1.0f};              // the saved specular colour ("_SpecColor")
  Color specOffset{0.0f};               // DefaultSpec - DefaultBase as loaded at creation
  std::string baseColorKey;
  std::string specColorKey;
  std::string color;               // stored base colour record, as read at creation
  std::string specColor;           // stored specular colour record
  std::vector<wheel> modelsWheel;  // index 0 is the stock set
  std::vector<EngineStage> Stage;  // index 0 is the stock stage
  std::string recordKey;           // the car model's memory key; empty: nothing is remembered
  PurchaseRecord Purchases;

  void Awake() override;
  void Start() override;

  // Shows the four models of set `wheel` and hides every other set (an index outside the list
  // hides them all).
  void ChangeWheel(int wheel);
  // Puts stage `index` to work in the drive components, in a level.
  void stage(int index);
  // The stage the car has put to work, or would in a level: the active one, or the stock stage
  // when the record names none of its stages; -1 when it has no stages.
  int activeStage() const;
  void SaveMileage();
  // Makes the body's current paint the saved one, both colours and what `alongside` writes (the
  // price) in one commit; false, with the saved paint as it was, when that could not be saved.
  bool SaveColor(const std::function<void()>& alongside = [] {});

  // Drive components present and enabled: the car is in a level, not on the garage's stand.
  bool inLevel() const;
  // The stored form of Purchases under recordKey.
  void SavePurchases();

 private:
  void LoadPaint();
  void WritePaint(const Color& base, const Color& specular);
  void StageInLevel(const EngineStage& s);
};

}  // namespace rv
