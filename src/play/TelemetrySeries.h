#pragma once
// The run's telemetry against the distance driven: a sample every few metres of what the car did
// there, and what acted on it since the sample before, so that a short intervention between two
// samples still shows. Memory stays bounded however long the run: when the series is full, every
// two neighbouring samples become one (the later keeps its readings and takes the flags and near
// misses of both) and the spacing doubles, so the series always covers the whole run.
#include <cstddef>
#include <vector>

namespace rv {

struct TelemetrySample {
  float distance = 0.0f;  // m driven since the run started
  float speed = 0.0f;     // km/h
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1
  int gear = 0;           // as the driver counts: -1 reverse, 0 neutral, 1 first, ...
  float rpm = 0.0f;
  // Since the sample before.
  bool antiLock = false;
  bool tractionControl = false;
  bool stabilityBraking = false;
  int nearMisses = 0;

  bool operator==(const TelemetrySample&) const = default;
};

class TelemetrySeries {
 public:
  static constexpr float kSpacing = 5.0f;           // m between samples until the series first fills
  static constexpr std::size_t kMaxSamples = 2048;  // even, so that the samples merge in pairs

  // What acted since the last sample; it goes into the next one.
  void Acted(bool antiLock, bool tractionControl, bool stabilityBraking, int nearMisses);
  // `metres` more driven, with the car's readings at the end of them (their distance is ignored).
  void Drive(float metres, const TelemetrySample& now);
  // The run is over: the metres since the last sample, and what acted in them, make one more.
  void Finish(const TelemetrySample& now);

  const std::vector<TelemetrySample>& samples() const { return samples_; }
  float spacing() const { return spacing_; }

 private:
  void Add(const TelemetrySample& now);
  void MergePairs();
  float NextMark() const;

  std::vector<TelemetrySample> samples_;
  TelemetrySample acted_;  // the flags and near misses gathered for the next sample
  float spacing_ = kSpacing;
  float driven_ = 0.0f;
  float nextAt_ = kSpacing;
};

}  // namespace rv
