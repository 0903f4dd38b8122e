#include "vehicle/CarUpgrades.h"

#include <cmath>

#include "persistence/ColorRecord.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/store/Store.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"

namespace rv {

namespace {

// The messages a car model's author reads when the model lacks what tuning needs.
constexpr const char* kNoMemoryKey = " нет ключа запоминания тюнинга и пробега";
constexpr const char* kNoPaintMaterial = " нет материала для применения цвета";
constexpr const char* kNoPaintKey = " нет ключа для запоминания цвета";

ColorRecord ToRecord(const Color& c) { return ColorRecord{c.r, c.g, c.b, c.a}; }
Color FromRecord(const ColorRecord& r) { return Color(r.r, r.g, r.b, r.a); }

void ShowSet(const wheel& set, bool shown) {
  for (GameObject* model : {set.modelFL, set.modelFR, set.modelRL, set.modelRR})
    if (model) model->SetActive(shown);
}

}  // namespace

void CarUpgrades::Awake() {
  if (recordKey.empty()) {
    log::Warning(gameObject().name + kNoMemoryKey);
  } else {
    mileageKey = recordKey + keys::kMileageSuffix;
    mileage = store().GetFloat(mileageKey, 0.0f);
    if (!std::isfinite(mileage) || mileage < 0.0f) {
      log::Warning("the mileage under \"" + mileageKey + "\" is not a distance; the car starts again from 0");
      mileage = 0.0f;
    }
    Purchases =
        PurchaseRecord::Load(store().GetString(recordKey, ""), modelsWheel.size(), Stage.size(), recordKey);
    baseColorKey = recordKey + keys::kColorBaseSuffix;
    specColorKey = recordKey + keys::kColorSpecSuffix;
    color = store().GetString(baseColorKey, "");
    specColor = store().GetString(specColorKey, "");
    LoadPaint();
  }
  if (BodyColor) {
    DefaultBase = BodyColor->GetColor(kColorProperty);
    DefaultSpec = BodyColor->GetColor(kSpecColorProperty);
    specOffset = DefaultSpec - DefaultBase;
  }
}

void CarUpgrades::LoadPaint() {
  if (!BodyColor) return;
  if (color.empty() || specColor.empty()) {
    // The model's factory paint becomes its saved paint.
    store().Transaction(
        [this] { WritePaint(BodyColor->GetColor(kColorProperty), BodyColor->GetColor(kSpecColorProperty)); });
    return;
  }
  const auto base = ColorRecord::Load(color, baseColorKey);
  const auto entry = ColorRecord::Load(specColor, specColorKey);
  // A half-readable paint would mix two colours; the stored texts stay for the player's next purchase.
  if (!base || !entry) {
    log::Warning(gameObject().name + " keeps its factory paint");
    return;
  }
  BodyColor->SetColor(kColorProperty, FromRecord(*base));
  BodyColor->SetColor(kSpecColorProperty, FromRecord(*entry));
}

void CarUpgrades::Start() {
  drivetrain = gameObject().GetComponent<Drivetrain>();
  car = gameObject().GetComponent<CarController>();
  ChangeWheel(Purchases.chosenWheel);
  stage(Purchases.chosenStage);
}

void CarUpgrades::ChangeWheel(int wheel) {
  for (size_t i = 0; i < modelsWheel.size(); ++i) ShowSet(modelsWheel[i], static_cast<int>(i) == wheel);
}

bool CarUpgrades::inLevel() const { return drivetrain && car && drivetrain->enabled() && car->enabled(); }

void CarUpgrades::stage(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Stage.size()) {
    log::Warning(gameObject().name + ": stage " + std::to_string(index) + " is not one of its " +
                 std::to_string(Stage.size()) + " stages; the stock stage is used");
    if (Stage.empty()) return;
    index = 0;
  }
  if (inLevel()) StageInLevel(Stage[static_cast<size_t>(index)]);
}

int CarUpgrades::activeStage() const {
  if (Stage.empty()) return -1;
  const int i = Purchases.chosenStage;
  return i >= 0 && static_cast<size_t>(i) < Stage.size() ? i : 0;
}

void PutEngineFigures(Drivetrain& drivetrain, const EngineStage& s) {
  drivetrain.maxTorque = s.maxTorque;
  drivetrain.torqueRPM = s.torqueRPM;
  drivetrain.maxPower = s.maxPower;
  drivetrain.powerRPM = s.powerRPM;
  drivetrain.UpRPM = s.UpRPM;
  drivetrain.finalDriveRatio = s.finalRatio;
}

void CarUpgrades::StageInLevel(const EngineStage& s) {
  PutEngineFigures(*drivetrain, s);
  car->stageGripFactor = s.GripFactor;
}

void CarUpgrades::SaveMileage() {
  if (!mileageKey.empty()) store().SetFloat(mileageKey, mileage);
}

void CarUpgrades::SavePurchases() {
  if (!recordKey.empty()) store().SetString(recordKey, Purchases.Encode());
}

bool CarUpgrades::SaveColor(const std::function<void()>& alongside) {
  if (!BodyColor) log::Warning(gameObject().name + kNoPaintMaterial);
  if (recordKey.empty()) log::Warning(gameObject().name + kNoPaintKey);
  if (!BodyColor) return false;
  const Color base = BodyColor->GetColor(kColorProperty);
  const Color specular = BodyColor->GetColor(kSpecColorProperty);
  // A paint saved by halves would pair the new base with the old highlight.
  const bool saved = store().Transaction([&] {
    alongside();
    if (!recordKey.empty()) WritePaint(base, specular);
  });
  if (!saved) return false;
  DefaultBase = base;
  DefaultSpec = specular;
  return true;
}

void CarUpgrades::WritePaint(const Color& base, const Color& specular) {
  store().SetString(baseColorKey, ToRecord(base).Encode());
  store().SetString(specColorKey, ToRecord(specular).Encode());
}

}  // namespace rv
