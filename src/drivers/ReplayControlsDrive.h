#pragma once
// The playback controls drive (--replay FILE --drive replay-controls): in a window, it presses
// every button of a replay's bar through the pointer and checks what each did: pause and play, the
// speed up and down, on a keyframe and back one, the next camera. Only a windowed playback runs it.
#include <string>

#include "drivers/Driver.h"
#include "drivers/PointerTap.h"
#include "drivers/StepRunner.h"
#include "play/ReplayBar.h"

namespace rv::drivers {

inline constexpr const char* kReplayControlsDrive = "replay-controls";

class ReplayControlsDrive : public Driver {
 public:
  static constexpr double kStepSeconds = 20.0;  // s any step may take

  ReplayControlsDrive();
  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }

 private:
  // Taps the bar's button of `command`; true once the tap is done.
  bool Press(Engine& engine, ReplayBar::Command command);
  // A step that presses `command` and then asks `done` whether it did what it should, naming `what`.
  void Add(const std::string& what, ReplayBar::Command command, std::function<bool(Engine&)> done);

  StepRunner steps_{kStepSeconds};
  PointerTap tap_;
  bool pressed_ = false;
  float levelTimeBefore_ = 0.0f;
  int viewBefore_ = 0;
  int presses_ = 0;
};

}  // namespace rv::drivers
