#include "drivers/StepRunner.h"

#include "platform/core/Engine.h"

namespace rv::drivers {

bool StepRunner::Frame(Engine& engine) {
  if (finished()) return false;
  if (lingered_ < linger_) {
    ++lingered_;
    return false;
  }
  if (steps_[current_].step(engine)) {
    ++current_;
    framesRun_ = 0;
    secondsRun_ = 0.0;
    lingered_ = 0;
  } else if (secondsRun_ < timeoutSeconds_) {
    ++framesRun_;
    secondsRun_ += engine.time().unscaledDeltaTime;
  } else if (error_.empty()) {
    Fail(steps_[current_].what + " did not finish");
  }
  return true;
}

StepRunner::Named StepRunner::Hold(int frames) const {
  return {"wait", [this, frames](Engine&) { return framesRun_ + 1 >= frames; }};
}

void StepRunner::Fail(std::string why) { error_ = std::move(why); }

}  // namespace rv::drivers
