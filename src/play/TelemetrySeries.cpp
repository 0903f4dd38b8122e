#include "play/TelemetrySeries.h"

#include <cmath>

namespace rv {

static_assert(TelemetrySeries::kMaxSamples % 2 == 0);

namespace {

// What acted in `from` counts in `into` as well.
void Gather(TelemetrySample& into, const TelemetrySample& from) {
  into.antiLock = into.antiLock || from.antiLock;
  into.tractionControl = into.tractionControl || from.tractionControl;
  into.stabilityBraking = into.stabilityBraking || from.stabilityBraking;
  into.nearMisses += from.nearMisses;
}

}  // namespace

void TelemetrySeries::Acted(bool antiLock, bool tractionControl, bool stabilityBraking, int nearMisses) {
  TelemetrySample acted;
  acted.antiLock = antiLock;
  acted.tractionControl = tractionControl;
  acted.stabilityBraking = stabilityBraking;
  acted.nearMisses = nearMisses;
  Gather(acted_, acted);
}

void TelemetrySeries::Drive(float metres, const TelemetrySample& now) {
  if (!(metres > 0.0f)) return;
  driven_ += metres;
  if (driven_ >= nextAt_) Add(now);
}

void TelemetrySeries::Finish(const TelemetrySample& now) {
  if (driven_ > (samples_.empty() ? 0.0f : samples_.back().distance)) Add(now);
}

void TelemetrySeries::Add(const TelemetrySample& now) {
  TelemetrySample sample = now;
  sample.distance = driven_;
  sample.antiLock = sample.tractionControl = sample.stabilityBraking = false;
  sample.nearMisses = 0;
  Gather(sample, acted_);
  acted_ = TelemetrySample{};
  samples_.push_back(sample);
  if (samples_.size() == kMaxSamples) MergePairs();
  nextAt_ = NextMark();
}

void TelemetrySeries::MergePairs() {
  for (std::size_t i = 0; i < samples_.size() / 2; ++i) {
    TelemetrySample later = samples_[2 * i + 1];
    Gather(later, samples_[2 * i]);
    samples_[i] = later;
  }
  samples_.resize(samples_.size() / 2);
  spacing_ *= 2.0f;
}

float TelemetrySeries::NextMark() const { return (std::floor(driven_ / spacing_) + 1.0f) * spacing_; }

}  // namespace rv
