#include "drivers/ReplayControlsDrive.h"

#include <nlohmann/json.hpp>

#include "drivers/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "play/RunController.h"

namespace rv::drivers {

namespace {

using Command = ReplayBar::Command;

constexpr float kFewSeconds = 1.0f;  // s of level time a scrub moves at the least (keyframes lie 5 s apart)

const ReplayBar* BarOf(Engine& e) { return e.scene() ? e.scene()->FindObjectOfType<ReplayBar>() : nullptr; }

bool Speed(Engine& e, const char* shown) {
  const ReplayBar* bar = BarOf(e);
  return bar && bar->speed == shown;
}

}  // namespace

ReplayControlsDrive::ReplayControlsDrive() {
  steps_.Add({"wait for the playback's bar", [](Engine& e) { return BarOf(e) != nullptr; }});
  Add("pause", Command::Pause, [](Engine& e) { return BarOf(e)->paused; });
  Add("play on", Command::Pause, [](Engine& e) { return !BarOf(e)->paused; });
  Add("faster", Command::Faster, [](Engine& e) { return Speed(e, "2x"); });
  Add("faster again", Command::Faster, [](Engine& e) { return Speed(e, "4x"); });
  Add("slower", Command::Slower, [](Engine& e) { return Speed(e, "2x"); });
  Add("on a keyframe", Command::Forward,
      [this](Engine& e) { return e.time().timeSinceLevelLoad >= levelTimeBefore_ + kFewSeconds; });
  Add("back a keyframe", Command::Back, [this](Engine& e) {
    return BarOf(e) && e.time().timeSinceLevelLoad + kFewSeconds <= levelTimeBefore_;
  });
  Add("next camera", Command::Camera, [this](Engine& e) {
    const RunController* run = RunOf(e);
    return run && run->cameras.view != viewBefore_;
  });
}

void ReplayControlsDrive::Add(const std::string& what, Command command, std::function<bool(Engine&)> done) {
  steps_.Add({"\"" + what + "\"", [this, command, done = std::move(done)](Engine& e) {
                if (!pressed_) {
                  if (!BarOf(e)) return false;
                  if (!tap_.started()) {
                    levelTimeBefore_ = e.time().timeSinceLevelLoad;
                    const RunController* run = RunOf(e);
                    viewBefore_ = run ? run->cameras.view : 0;
                  }
                  pressed_ = Press(e, command);
                  return false;
                }
                if (!done(e)) return false;
                pressed_ = false;
                ++presses_;
                return true;
              }});
}

bool ReplayControlsDrive::Press(Engine& e, Command command) {
  if (tap_.started()) return tap_.Continue(Pointer(e.input()));
  const Rect r = ReplayBar::ButtonRect(command, e.device().screenWidth(), e.device().screenHeight());
  return tap_.Tap(Pointer(e.input()), r.center());
}

void ReplayControlsDrive::Frame(Engine& engine) { steps_.Frame(engine); }

void ReplayControlsDrive::Report(nlohmann::json& out) const {
  out["presses"] = presses_;
  out["controls_done"] = steps_.completed();
}

}  // namespace rv::drivers
