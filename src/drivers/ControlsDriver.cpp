#include "drivers/ControlsDriver.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "drivers/ShownGarage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/VirtualPad.h"
#include "platform/gui/Button.h"
#include "platform/gui/Text.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/Tags.h"
#include "vehicle/Wheel.h"

namespace rv::drivers {

namespace {
constexpr double kStepSeconds = 20.0;  // s of game time a step may take: a level's load, a car's run-up
constexpr const char* kAcceleratePlace = "Bind accelerate key 1";
constexpr const char* kHandbrakePlace = "Bind handbrake pad";
constexpr const char* kPadButton = "x";
constexpr int kPadButtonIndex = 2;      // "x" in SDL's order of a pad's buttons
constexpr float kSpeedGainKmh = 15.0f;  // what holding "w" must add, km/h
constexpr int kPressFrames = 3;         // frames a key or a pad button is held while the page waits
constexpr int kHandbrakeFrames = 20;    // frames the pad's button holds the handbrake

const Text* CaptionOf(Engine& engine, const std::string& place) {
  const Widget* w = ShownWidget(engine, place);
  const auto* caption = w ? w->gameObject().GetComponentInChildren<Text>() : nullptr;
  return caption;
}

CarController* PlayerCar(Engine& engine) {
  GameObject* car = engine.scene() ? engine.scene()->FindWithTag(kPlayerTag) : nullptr;
  return car ? car->GetComponent<CarController>() : nullptr;
}

float Kmh(const CarController& car) {
  const auto* body = car.gameObject().GetComponent<Rigidbody>();
  return body ? Magnitude(body->velocity()) * kMsToKmh : 0.0f;
}

// The handbrake as the wheels have it.
bool HandbrakeOn(const CarController& car) {
  return std::any_of(car.wheels.begin(), car.wheels.end(),
                     [](const Wheel* w) { return w->handbrake != 0.0f; });
}

}  // namespace

ControlsDriver::ControlsDriver(bool kept) : steps_(kStepSeconds) {
  AddStep("into the garage", [](Engine& e) { return InScene(e, "garage"); });
  AddStep("past the agreement", [this](Engine& e) {
    return (!tap_.started() && AgreementAlreadyAccepted(e)) || Click(e, kAcceptButton);
  });
  AddStep("plug in the virtual gamepad", [this](Engine&) { return PlugPad(); });
  AddStep("open the controls tab", [this](Engine& e) { return Click(e, "TabControls"); });
  if (kept) {
    AddStep("find accelerate on w", [this](Engine& e) { return Shows(e, kAcceleratePlace, "w"); });
    AddStep("find the handbrake on the pad's x",
            [this](Engine& e) { return Shows(e, kHandbrakePlace, kPadButton); });
  } else {
    AddStep("tap accelerate's first key", [this](Engine& e) { return Click(e, kAcceleratePlace); });
    AddStep("bind w", [this](Engine& e) { return PressKey(e, kAcceleratePlace, "w"); });
    AddStep("tap the handbrake's pad control", [this](Engine& e) { return Click(e, kHandbrakePlace); });
    AddStep("bind the pad's x", [this](Engine& e) { return PressPadButton(e, kHandbrakePlace, kPadButton); });
  }
  AddStep("show the page", [this](Engine&) { return pageShown_ = true; });
  AddStep("close the controls tab", [this](Engine& e) { return Click(e, "TabControls"); });
  AddStep("open the level choice", [this](Engine& e) { return Click(e, "Next"); });
  AddStep("start level 1", [this](Engine& e) { return Click(e, "Level"); });
  AddStep("into level 1", [](Engine& e) { return InScene(e, "summer1") && PlayerCar(e); });
  AddStep("speed up with w", [this](Engine& e) { return SpeedUpWithW(e); });
  AddStep("handbrake with the pad's x", [this](Engine& e) { return HandbrakeWithPad(e); });
}

ControlsDriver::~ControlsDriver() = default;

void ControlsDriver::AddStep(const std::string& what, StepRunner::Step step) {
  steps_.Add({what, std::move(step)});
}

bool ControlsDriver::PlugPad() {
  std::string error;
  pad_ = VirtualPad::Plug(error);
  if (!pad_) steps_.Fail("the virtual gamepad cannot be plugged in: " + error);
  return pad_ != nullptr;
}

bool ControlsDriver::Click(Engine& engine, const std::string& button) {
  if (tap_.started()) return tap_.Continue(Pointer(engine.input()));
  const Widget* w = ShownWidget(engine, button);
  if (!w) {
    steps_.Fail("no button \"" + button + "\" on screen");
    return false;
  }
  return tap_.Tap(Pointer(engine.input()), TapPoint(*w, Vec2(0.0f)));
}

bool ControlsDriver::Shows(Engine& engine, const std::string& place, const std::string& shown) {
  const Text* caption = CaptionOf(engine, place);
  if (!caption) {
    steps_.Fail("no \"" + place + "\" on screen");
    return false;
  }
  if (caption->text != shown)
    steps_.Fail("\"" + place + "\" shows \"" + caption->text + "\", not \"" + shown + "\"");
  return caption->text == shown;
}

bool ControlsDriver::PressKey(Engine& engine, const std::string& place, const std::string& shown) {
  // Down for a few frames, as a finger on a key is, then up; the page takes the press.
  Input& in = engine.input();
  in.SetKey(KeyFromName(shown), ++pressFrame_ <= kPressFrames);
  if (pressFrame_ <= kPressFrames) return false;
  pressFrame_ = 0;
  return Shows(engine, place, shown);
}

bool ControlsDriver::PressPadButton(Engine& engine, const std::string& place, const std::string& shown) {
  // The window reads the pad in the frame after the press.
  pad_->SetButton(kPadButtonIndex, ++pressFrame_ <= kPressFrames);
  if (pressFrame_ <= kPressFrames + 1) return false;
  pressFrame_ = 0;
  return Shows(engine, place, shown);
}

bool ControlsDriver::SpeedUpWithW(Engine& engine) {
  CarController* car = PlayerCar(engine);
  if (!car) {
    steps_.Fail("the player car is gone");
    return false;
  }
  engine.input().SetKey(Key::W, true);
  if (startKmh_ < 0.0f) startKmh_ = Kmh(*car);
  topKmh_ = std::max(topKmh_, Kmh(*car));
  return topKmh_ >= startKmh_ + kSpeedGainKmh;
}

bool ControlsDriver::HandbrakeWithPad(Engine& engine) {
  CarController* car = PlayerCar(engine);
  if (!car) {
    steps_.Fail("the player car is gone");
    return false;
  }
  // "w" stays down, so the engine does not idle and the handbrake is the pad's alone.
  if (pressFrame_ == 0 && HandbrakeOn(*car)) {
    steps_.Fail("the handbrake was on before the pad's x was pressed");
    return false;
  }
  pad_->SetButton(kPadButtonIndex, ++pressFrame_ <= kHandbrakeFrames);
  handbrakeActed_ = handbrakeActed_ || HandbrakeOn(*car);
  if (pressFrame_ <= kHandbrakeFrames) return false;
  engine.input().SetKey(Key::W, false);
  if (!handbrakeActed_) steps_.Fail("the pad's x did not put the handbrake on");
  return handbrakeActed_;
}

void ControlsDriver::Report(nlohmann::json& out) const {
  out["controls_done"] = steps_.completed();
  out["start_kmh"] = startKmh_;
  out["top_kmh"] = topKmh_;
  out["handbrake_acted"] = handbrakeActed_;
}

}  // namespace rv::drivers
