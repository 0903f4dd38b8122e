#include "platform/render/FrameGovernor.h"

namespace rv {

namespace {
constexpr float kMsPerSecond = 1000.0f;
constexpr int kLowestStep = static_cast<int>(FrameGovernor::kScales.size()) - 1;
}  // namespace

void FrameGovernor::SetCap(int fps) {
  if (fps == cap_) return;
  cap_ = fps;
  Restart();
}

void FrameGovernor::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  step_ = 0;
  Restart();
}

void FrameGovernor::Restart() {
  frames_ = 0;
  summedMs_ = 0.0f;
  roomyJudgements_ = 0;
  if (cap_ <= 0) step_ = 0;
}

void FrameGovernor::AddFrame(float workMs) {
  if (!enabled_ || cap_ <= 0 || workMs > kStallMs) return;
  summedMs_ += workMs;
  if (++frames_ < kJudgedFrames) return;
  const float budgetMs = kMsPerSecond / static_cast<float>(cap_);
  const float averageMs = summedMs_ / static_cast<float>(frames_);
  frames_ = 0;
  summedMs_ = 0.0f;
  if (averageMs > budgetMs * kOverBudget) {
    roomyJudgements_ = 0;
    if (step_ < kLowestStep) ++step_;
    return;
  }
  roomyJudgements_ = averageMs < budgetMs * kHeadroom ? roomyJudgements_ + 1 : 0;
  if (roomyJudgements_ >= kHeadroomJudgements && step_ > 0) {
    --step_;
    roomyJudgements_ = 0;
  }
}

}  // namespace rv
