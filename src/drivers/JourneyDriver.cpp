#include "drivers/JourneyDriver.h"

#include "content/road/RoadPieces.h"
#include "drivers/LevelRun.h"
#include "drivers/ShownGarage.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/Text.h"
#include "platform/gui/Widget.h"
#include "platform/store/Store.h"
#include "play/RunController.h"
#include "vehicle/CarUpgrades.h"
#include "world/RoadGenerator.h"

namespace rv::drivers {

namespace {

constexpr const char* kGarageName = "garage";

// What changed from `before` to `after`: the new values, and the keys that went.
nlohmann::json Changes(const nlohmann::json& before, const nlohmann::json& after) {
  nlohmann::json changed = nlohmann::json::object(), removed = nlohmann::json::array();
  for (const auto& [key, value] : after.items())
    if (!before.contains(key) || before[key] != value) changed[key] = value;
  for (const auto& [key, value] : before.items())
    if (!after.contains(key)) removed.push_back(key);
  return {{"changed", changed}, {"removed", removed}};
}

}  // namespace

JourneyDriver::JourneyDriver() {
  autopilot_.cruiseKmh = kCruiseKmh;
  auto scene = [this](const char* name) {
    return StepRunner::Named{std::string("reach ") + name,
                             [this, name](Engine& e) { return InScene(e, name); }};
  };
  auto tap = [this](const char* widget) {
    return StepRunner::Named{std::string("press ") + widget,
                             [this, widget](Engine& e) { return TapWidget(e, widget); }};
  };
  // Named in quotes, as the reason a journey ended early shows them.
  const StepRunner::Named steps[] = {
      scene(kGarageName),
      {std::string("press ") + kAcceptButton,
       [this](Engine& e) {
         return (!tap_.started() && AgreementAlreadyAccepted(e)) || TapWidget(e, kAcceptButton);
       }},
      tap("Next"),
      tap("Level"),
      scene("summer1"),
      {"drive to a crash", [this](Engine& e) { return DriveToACrash(e); }},
      {"press back", [this](Engine& e) { return TapBack(e); }},
      scene(kGarageName),
      {"read the garage", [this](Engine& e) { return ReadGarage(e); }},
      tap("TabColor"),
      {"pick a paint", [this](Engine& e) { return TapWidget(e, "ColorPalette", kPalettePick); }},
      tap("BuyColor"),
      tap("TabColor"),
      tap("Bonus"),
      tap("Bonus"),
      scene("bonus"),
      {"drive the bonus level", [this](Engine& e) { return DriveTheBonus(e); }},
      {"press back", [this](Engine& e) { return TapBack(e); }},
      scene(kGarageName),
      {"read the garage", [this](Engine& e) { return ReadGarage(e); }},
  };
  for (const StepRunner::Named& step : steps) steps_.Add({"\"" + step.what + "\"", step.step});
}

void JourneyDriver::Frame(Engine& engine) {
  NoteScene(engine);
  if (finished()) return;
  if (CloseAd(engine)) return;
  steps_.Frame(engine);
  if (steps_.completed()) CloseLeg(engine);
}

bool JourneyDriver::CloseAd(Engine& engine) {
  if (adTap_.started()) {
    adTap_.Continue(Pointer(engine.input()));
    return true;
  }
  const auto* ads = dynamic_cast<const HouseAds*>(&engine.ads());
  if (!ads) return false;
  interstitials_ = ads->cardsShown();
  if (!ads->cardOpen()) return false;
  // The card's button is placed by the frame after the one that opened it.
  if (const PlacedControl* close = PlacedControlOf(engine, GuiControl::Button, ads->texts().close))
    adTap_.Tap(Pointer(engine.input()), close->rect.center());
  return true;
}

bool JourneyDriver::TapWidget(Engine& engine, const std::string& name, const Vec2& offset) {
  if (tap_.started()) return tap_.Continue(Pointer(engine.input()));
  // A screen may take a frame or two to come up after the one before it.
  const Widget* w = ShownWidget(engine, name);
  return w && tap_.Tap(Pointer(engine.input()), TapPoint(*w, offset));
}

bool JourneyDriver::TapGuiButton(Engine& engine, const std::string& text) {
  if (tap_.started()) return tap_.Continue(Pointer(engine.input()));
  const PlacedControl* button = PlacedControlOf(engine, GuiControl::Button, text);
  return button && tap_.Tap(Pointer(engine.input()), button->rect.center());
}

bool JourneyDriver::TapBack(Engine& engine) {
  const RunController* run = RunOf(engine);
  if (!run) return tap_.Continue(Pointer(engine.input()));
  return TapGuiButton(engine, run->texts.backToGarageLabel);
}

bool JourneyDriver::DriveToACrash(Engine& engine) {
  RunController* run = RunOf(engine);
  if (!run) return false;
  if (run->runState == RunState::kGameOver) {
    autopilot_.Release(engine.input());
    NoteRun(engine);
    return true;
  }
  const RoadGenerator* road = run->roadGenerator;
  if (!crossed_ && run->PlusMoney >= kMoneyBeforeCrash && road && road->laneCount > 0) {
    // The inner oncoming lane, still within reach of the autopilot's look at the right border.
    autopilot_.laneToBorder = content::RoadBorderOffset(road->laneCount) + content::LaneOffset(0);
    crossed_ = true;
  }
  autopilot_.Frame(engine);
  return false;
}

bool JourneyDriver::DriveTheBonus(Engine& engine) {
  bonus_.Frame(engine);
  if (!bonus_.finished()) return false;
  if (const std::string why = bonus_.failure(); !why.empty()) {
    steps_.Fail(why);
    return false;
  }
  NoteRun(engine);
  return true;
}

bool JourneyDriver::ReadGarage(Engine& engine) {
  // The garage writes its money line every frame; the first frames show it as loaded.
  GameObject* o = engine.scene() ? engine.scene()->Find("TextMoney") : nullptr;
  const Text* line = o ? o->GetComponent<Text>() : nullptr;
  if (!line || line->text.empty()) return false;
  garageLines_.push_back(line->text);
  return true;
}

void JourneyDriver::NoteRun(Engine& engine) {
  const RunController* run = RunOf(engine);
  const GameObject* car = run ? &run->gameObject() : nullptr;
  const CarUpgrades* tuning = car ? car->GetComponent<CarUpgrades>() : nullptr;
  const RoadGenerator* road = run ? run->roadGenerator : nullptr;
  runs_.push_back({{"scene", engine.scene()->name()},
                   {"plus_mony", run ? run->PlusMoney : 0.0f},
                   {"metr", run ? run->runDistance : 0},
                   {"traff", run ? run->TrafficDensity() : 0},
                   {"bonus", road && road->bonus},
                   {"car_key", tuning ? tuning->recordKey : std::string()}});
}

void JourneyDriver::NoteScene(Engine& engine) {
  if (!started_) {
    stored_ = engine.store().Contents();
    started_ = true;
  }
  if (!engine.scene()) return;
  // A scene that has asked for the next one has written all it writes; the next one has not begun.
  if (engine.scenes().loadPending()) {
    if (legOpen_) CloseLeg(engine);
    return;
  }
  if (legOpen_) return;
  scenes_.push_back(engine.scene()->name());
  legOpen_ = true;
}

void JourneyDriver::CloseLeg(Engine& engine) {
  const nlohmann::json now = engine.store().Contents();
  nlohmann::json leg = Changes(stored_, now);
  leg["scene"] = scenes_.back();
  legs_.push_back(std::move(leg));
  stored_ = now;
  legOpen_ = false;
}

void JourneyDriver::Report(nlohmann::json& out) const {
  out["scenes"] = scenes_;
  out["legs"] = legs_;
  out["runs"] = runs_;
  out["garage_lines"] = garageLines_;
  out["journey_done"] = steps_.completed();
  out["interstitials"] = interstitials_;
}

}  // namespace rv::drivers
