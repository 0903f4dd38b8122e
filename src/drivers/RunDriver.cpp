#include "drivers/RunDriver.h"

#include "drivers/LevelRun.h"
#include "persistence/CarMileage.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "play/RunController.h"

namespace rv::drivers {

namespace {
constexpr float kBeyondEnd = 20.0f;  // px past a slider's end where the drag lets go
}

void RunDriver::Frame(Engine& engine) {
  if (finished()) return;
  if (!run_) Attach(engine);
  if (run_ && run_->runState == RunState::kGameOver) ++gameOverFrames_;
  steps_.Frame(engine);
}

void RunDriver::AddStep(Step step) {
  step.what = "step " + std::to_string(added_++) + " (" + step.what + ")";
  steps_.Add(std::move(step));
}

bool RunDriver::Attach(Engine& engine) {
  RunController* found = RunOf(engine);
  if (!found) return false;
  run_ = found;
  moneyBefore_ = found->money;
  xpBefore_ = found->experience;
  if (auto* mileage = found->gameObject().GetComponent<CarMileage>()) mileageKey_ = mileage->mileageKey;
  return true;
}

std::function<std::string()> RunDriver::Text(std::string LevelTexts::*field) const {
  return [this, field] { return run() ? run()->texts.*field : std::string(); };
}

RunDriver::Step RunDriver::DriveFor(float seconds) {
  return {"drive", [this, seconds, begun = false, started = 0.0f, last = 0.0f](Engine& e) mutable {
            if (!run()) return false;
            const float now = e.time().timeSinceLevelLoad;
            if (!begun) started = now;
            begun = true;
            // A level the autopilot started again (the car stalled) counts on from the time driven.
            if (now < last) started = now - (last - started);
            last = now;
            if (run()->runState != RunState::kRunning || now - started >= seconds) {
              autopilot_.Release(e.input());
              return true;
            }
            autopilot_.Frame(e);
            return false;
          }};
}

RunDriver::Step RunDriver::Tap(std::function<std::string()> text, GuiControl kind) {
  return {"press a control", [this, text = std::move(text), kind](Engine& e) {
            if (!tap_.started()) {
              // Not drawn yet, or pressed now: the finger lifts in a frame of its own.
              if (const PlacedControl* c = PlacedControlOf(e, kind, text()))
                tap_.Tap(Pointer(e.input()), c->rect.center());
              return false;
            }
            if (!tap_.Continue(Pointer(e.input()))) return false;
            seen_["pressed"].push_back(text());
            return true;
          }};
}

RunDriver::Step RunDriver::DragSlider(bool toRight) {
  return {"drag the slider", [this, toRight](Engine& e) {
            if (tap_.started()) return tap_.Continue(Pointer(e.input()));
            const PlacedControl* c = PlacedControlOf(e, GuiControl::Slider, "");
            if (!c) return false;
            Vec2 to = c->rect.center();
            to.x = toRight ? c->rect.max.x + kBeyondEnd : c->rect.min.x - kBeyondEnd;
            return tap_.Drag(Pointer(e.input()), c->rect.center(), to);
          }};
}

RunDriver::Step RunDriver::PressBack() {
  return {"press the back key", [this](Engine& e) {
            e.input().SetKey(Key::Escape, steps_.framesRun() == 0);
            return steps_.framesRun() >= 1;
          }};
}

RunDriver::Step RunDriver::Note(std::function<void(RunController&, nlohmann::json&)> what) {
  return {"note the run", [this, what = std::move(what)](Engine& e) {
            if (!run()) return false;
            what(*run(), seen_);
            seen_["noted_at_frames"].push_back(e.time().frameCount);
            return true;
          }};
}

RunDriver::Step RunDriver::ArriveInGarage() {
  return {"reach the garage", [this](Engine& e) {
            Scene* scene = e.scene();
            if (!scene || scene->buildIndex() != RunController::kGarageScene) return false;
            const Store& store = e.store();
            nlohmann::json& after = seen_["stored_after"];
            after["money"] = keys::Read(store, keys::kMoney);
            after["Xp"] = keys::Read(store, keys::kXp);
            after["camera"] = keys::Read(store, keys::kCamera);
            after["acc"] = keys::Read(store, keys::kTiltSteering);
            after["kRule"] = keys::Read(store, keys::kSteerSensitivity);
            after["povorotniki"] = keys::Read(store, keys::kTurnSignals);
            after["Rucka"] = keys::Read(store, keys::kHandbrakeButton);
            after["turns"] = keys::Read(store, keys::kTurns);
            after["Acam"] = keys::Read(store, keys::kCameraSway);
            after["Rgon"] = keys::Read(store, keys::kAccelTimer);
            if (!mileageKey_.empty()) after["mileage"] = store.GetFloat(mileageKey_, 0.0f);
            seen_["scene_after"] = scene->name();
            return true;
          }};
}

void RunDriver::Report(nlohmann::json& out) const {
  // A drive stopped before it saw anything (a screenshot taken early) reports what it has.
  if (seen_.is_object()) out.update(seen_);
  out["money_before"] = moneyBefore_;
  out["xp_before"] = xpBefore_;
  out["finished"] = steps_.completed();
}

}  // namespace rv::drivers
