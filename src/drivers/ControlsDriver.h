#pragma once
// The controls drive (--drive controls), in a window: it plugs in SDL's virtual gamepad, opens the
// garage's controls tab with the pointer, binds accelerate to "w" (pressed while the page waits)
// and the handbrake to the pad's X button, then drives level 1 with them: "w" must speed the car
// up and X must put the handbrake on. The kept drive (--drive controls-kept), run after it in the
// same data folder, finds both on the page as the first run left them and drives with them again.
// Either exits with its reason at the first step that does not come about.
#include <memory>
#include <string>

#include "drivers/Driver.h"
#include "drivers/PointerTap.h"
#include "drivers/StepRunner.h"

namespace rv {
class VirtualPad;
}  // namespace rv

namespace rv::drivers {

class ControlsDriver : public Driver {
 public:
  // `kept`: the bindings were made by an earlier run, and are only checked.
  explicit ControlsDriver(bool kept);
  ~ControlsDriver() override;

  void Frame(Engine& engine) override { steps_.Frame(engine); }
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }
  bool screenshotDue() const override { return pageShown_; }
  bool playsWithPlayerBindings() const override { return true; }

 private:
  void AddStep(const std::string& what, StepRunner::Step step);
  bool PlugPad();
  bool Click(Engine& engine, const std::string& button);
  // Presses `key` for a frame while the page waits; done once the page shows `shown` in `place`.
  bool PressKey(Engine& engine, const std::string& place, const std::string& shown);
  bool PressPadButton(Engine& engine, const std::string& place, const std::string& shown);
  // Done once `place` shows `shown`; a drive fails when it shows anything else.
  bool Shows(Engine& engine, const std::string& place, const std::string& shown);
  bool SpeedUpWithW(Engine& engine);
  bool HandbrakeWithPad(Engine& engine);

  StepRunner steps_;
  PointerTap tap_;
  std::unique_ptr<VirtualPad> pad_;
  bool pageShown_ = false;
  int pressFrame_ = 0;
  float startKmh_ = -1.0f;  // km/h when "w" went down
  float topKmh_ = 0.0f;     // km/h "w" reached
  bool handbrakeActed_ = false;
};

}  // namespace rv::drivers
