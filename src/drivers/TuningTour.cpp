#include "drivers/TuningTour.h"

#include <nlohmann/json.hpp>

#include "drivers/ShownGarage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/store/Store.h"
#include "play/LaunchTimer.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Tags.h"

namespace rv::drivers {

namespace {

constexpr int kLevelFrames = 300;  // five seconds of driving with the stage
constexpr int kLook = 20;          // frames a settings tab stays open, for whoever watches
constexpr const char* kLevel = "summer1";

nlohmann::json ColorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// The settings tabs are looked at in the stored language, then the tour switches to Russian. The
// car on display is the free one a new player starts with; the stage and the wheel set are its
// last ones, which money 100000 and XP 10 buy.
TuningTour::TuningTour()
    : GarageTour({
          {Kind::WaitForScene, "garage"}, {Kind::Accept, kAcceptButton},
          {Kind::Click, "TabGraphics"},   {Kind::Frames, "", kLook},
          {Kind::Click, "TabMode"},       {Kind::Frames, "", kLook},
          {Kind::Click, "TabLanguage"},   {Kind::Click, "Russ"},
          {Kind::Click, "TabTuning"},     {Kind::Click, "BuyStage2"},
          {Kind::Click, "TabWheels"},     {Kind::Click, "BuyWheel2"},
          {Kind::Click, "TabColor"},      {Kind::Pick, "ColorPalette"},
          {Kind::Click, "BuyColor"},      {Kind::Click, "TabColor"},
          {Kind::Click, "Next"},          {Kind::Click, "Level"},
          {Kind::WaitForScene, kLevel},   {Kind::Frames, "", kLevelFrames},
      }) {}

void TuningTour::Frame(Engine& engine) {
  GarageTour::Frame(engine);
  const bool driving = !finished() && engine.scene() && engine.scene()->name() == kLevel;
  engine.input().SetKey(Key::Up, driving);
  if (driving) Look(engine);
}

void TuningTour::Look(Engine& engine) {
  GameObject* car = engine.scene()->FindWithTag(kPlayerTag);
  const CarUpgrades* tuning = car ? car->GetComponent<CarUpgrades>() : nullptr;
  const Drivetrain* drivetrain = car ? car->GetComponent<Drivetrain>() : nullptr;
  if (!tuning || !drivetrain) return;
  ++levelFrames_;
  const PurchaseRecord& k = tuning->Purchases;
  nlohmann::json& l = level_;
  l["car"] = car->name;
  l["record"] = engine.store().GetString(tuning->recordKey);
  l["color_base"] = engine.store().GetString(tuning->recordKey + "ColorBase");
  l["color_spec"] = engine.store().GetString(tuning->recordKey + "ColorSpec");
  l["paint"] = tuning->BodyColor ? ColorJson(tuning->BodyColor->GetColor(kColorProperty)) : nlohmann::json();
  l["specular"] =
      tuning->BodyColor ? ColorJson(tuning->BodyColor->GetColor(kSpecColorProperty)) : nlohmann::json();
  l["maxTorque"] = drivetrain->maxTorque;
  l["finalDriveRatio"] = drivetrain->finalDriveRatio;
  if (const auto* controller = car->GetComponent<CarController>())
    l["CoefWheelStage"] = controller->stageGripFactor;
  if (const auto* timer = car->GetComponent<LaunchTimer>()) l["razgon"] = timer->reference();
  const size_t stage = static_cast<size_t>(k.chosenStage);
  if (stage < tuning->Stage.size()) {
    const EngineStage& row = tuning->Stage[stage];
    l["stage"] = {{"index", k.chosenStage},
                  {"maxTorque", row.maxTorque},
                  {"finalRatio", row.finalRatio},
                  {"Razgon", row.ZeroTo100}};
  }
  nlohmann::json shown = nlohmann::json::array();
  for (size_t i = 0; i < tuning->modelsWheel.size(); ++i)
    if (tuning->modelsWheel[i].modelFL && tuning->modelsWheel[i].modelFL->activeSelf()) shown.push_back(i);
  l["wheel_sets_shown"] = shown;
  if (const auto* body = car->GetComponent<Rigidbody>()) l["kmh"] = Magnitude(body->velocity()) * kMsToKmh;
  l["frames"] = levelFrames_;
}

void TuningTour::Report(nlohmann::json& out) const {
  GarageTour::Report(out);
  out["level"] = level_;
}

}  // namespace rv::drivers
