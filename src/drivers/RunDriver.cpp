#include "drivers/RunDriver.h"

#include "persistence/CarMileage.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "play/RunController.h"

namespace rv::content {

namespace {
constexpr float kBeyondEnd = 20.0f;  // px past a slider's end where the drag lets go
}

void RunDriver::Frame(Engine& engine) {
  if (finished()) return;
  if (!run_) Attach(engine);
  if (steps_[step_](engine)) {
    ++step_;
    stepStarted_ = -1.0f;
    pressFrames_ = 0;
  }
}

bool RunDriver::Attach(Engine& engine) {
  Scene* scene = engine.scene();
  auto* found = scene ? scene->FindObjectOfType<RunController>() : nullptr;
  if (!found) return false;
  run_ = found;
  moneyBefore_ = found->money;
  xpBefore_ = found->experience;
  if (auto* mileage = found->gameObject().GetComponent<CarMileage>()) mileageKey_ = mileage->StringMemProbeg;
  return true;
}

std::function<std::string()> RunDriver::Text(std::string LevelTexts::*field) const {
  return [this, field] { return run() ? run()->texts.*field : std::string(); };
}

const PlacedControl* RunDriver::Find(Engine& engine, const std::string& text, GuiControl kind) const {
  for (const PlacedControl& c : engine.gui().placed())
    if (c.kind == kind && (kind == GuiControl::Slider || c.text == text)) return &c;
  return nullptr;
}

RunDriver::Step RunDriver::DriveFor(float seconds) {
  return [this, seconds](Engine& e) {
    if (!run()) return false;
    const float now = e.time().timeSinceLevelLoad;
    if (stepStarted_ < 0.0f) stepStarted_ = now;
    if (run()->paus != RunState::kRunning || now - stepStarted_ >= seconds) {
      autopilot_.Release(e.input());
      return true;
    }
    autopilot_.Frame(e);
    return false;
  };
}

RunDriver::Step RunDriver::Tap(std::function<std::string()> text, GuiControl kind) {
  return [this, text = std::move(text), kind](Engine& e) {
    if (pressFrames_ == 0) {
      const PlacedControl* c = Find(e, text(), kind);
      if (!c) return false;  // not drawn yet
      pressAt_ = c->rect.center();
      e.input().SetPointer(pressAt_, true);
      ++pressFrames_;
      return false;
    }
    e.input().SetPointer(pressAt_, false);
    seen_["pressed"].push_back(text());
    return true;
  };
}

RunDriver::Step RunDriver::DragSlider(bool toRight) {
  return [this, toRight](Engine& e) {
    if (pressFrames_ == 0) {
      const PlacedControl* c = Find(e, "", GuiControl::Slider);
      if (!c) return false;
      pressAt_ = c->rect.center();
      e.input().SetPointer(pressAt_, true);
      ++pressFrames_;
      pressAt_.x = toRight ? c->rect.max.x + kBeyondEnd : c->rect.min.x - kBeyondEnd;
      return false;
    }
    // One frame dragging to the end, then the finger lifts there.
    e.input().SetPointer(pressAt_, pressFrames_ == 1);
    return ++pressFrames_ > 2;
  };
}

RunDriver::Step RunDriver::Hold(int frames) {
  return [this, frames](Engine&) { return ++pressFrames_ >= frames; };
}

RunDriver::Step RunDriver::PressBack() {
  return [this](Engine& e) {
    e.input().SetKey(Key::Escape, pressFrames_ == 0);
    return ++pressFrames_ > 1;
  };
}

RunDriver::Step RunDriver::Note(std::function<void(RunController&, nlohmann::json&)> what) {
  return [this, what = std::move(what)](Engine& e) {
    if (!run()) return false;
    what(*run(), seen_);
    seen_["noted_at_frames"].push_back(e.time().frameCount);
    return true;
  };
}

RunDriver::Step RunDriver::ArriveInGarage() {
  return [this](Engine& e) {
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
  };
}

void RunDriver::Report(nlohmann::json& out) const {
  out.update(seen_);
  out["money_before"] = moneyBefore_;
  out["xp_before"] = xpBefore_;
  out["finished"] = finished();
}

}  // namespace rv::content
