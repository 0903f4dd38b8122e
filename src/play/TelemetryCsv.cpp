#include "play/TelemetryCsv.h"

#include <charconv>
#include <istream>
#include <limits>
#include <ostream>

namespace rv {

namespace {

constexpr char kSeparator = ',';
constexpr int kColumns = 10;
// What a run can hold; anything beyond is a damaged file, not a fast car.
constexpr float kMostKmh = 1000.0f;
constexpr float kMostRpm = 100000.0f;
constexpr int kLowestGear = -1;
constexpr int kHighestGear = 20;
constexpr int kMostNearMisses = 1000;  // in one sample

template <class T>
void Put(std::ostream& out, T value, char after) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out.write(text, written.ptr - text);
  out.put(after);
}

// The fields of one row; false unless it has exactly kColumns.
bool Split(const std::string& line, std::vector<std::string>& fields) {
  fields.clear();
  size_t start = 0;
  for (size_t comma; (comma = line.find(kSeparator, start)) != std::string::npos; start = comma + 1)
    fields.push_back(line.substr(start, comma - start));
  fields.push_back(line.substr(start));
  return fields.size() == kColumns;
}

// The whole of `text` as a T within lo..hi.
template <class T>
bool Parse(const std::string& text, T lo, T hi, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

bool Flag(const std::string& text, bool& out) {
  int value = 0;
  if (!Parse(text, 0, 1, value)) return false;
  out = value == 1;
  return true;
}

// One row after `previous` (null for the first).
bool ParseRow(const std::string& line, const TelemetrySample* previous, TelemetrySample& s) {
  std::vector<std::string> f;
  const float lastDistance = previous ? previous->distance : 0.0f;
  return Split(line, f) && Parse(f[0], 0.0f, std::numeric_limits<float>::max(), s.distance) &&
         (!previous || s.distance > lastDistance) && Parse(f[1], 0.0f, kMostKmh, s.speed) &&
         Parse(f[2], 0.0f, 1.0f, s.throttle) && Parse(f[3], 0.0f, 1.0f, s.brake) &&
         Parse(f[4], kLowestGear, kHighestGear, s.gear) && Parse(f[5], 0.0f, kMostRpm, s.rpm) &&
         Flag(f[6], s.antiLock) && Flag(f[7], s.tractionControl) && Flag(f[8], s.stabilityBraking) &&
         Parse(f[9], 0, kMostNearMisses, s.nearMisses);
}

}  // namespace

void WriteTelemetryCsv(std::ostream& out, const std::vector<TelemetrySample>& samples) {
  out << kTelemetryHeader << '\n';
  for (const TelemetrySample& s : samples) {
    Put(out, s.distance, kSeparator);
    Put(out, s.speed, kSeparator);
    Put(out, s.throttle, kSeparator);
    Put(out, s.brake, kSeparator);
    Put(out, s.gear, kSeparator);
    Put(out, s.rpm, kSeparator);
    Put(out, int{s.antiLock}, kSeparator);
    Put(out, int{s.tractionControl}, kSeparator);
    Put(out, int{s.stabilityBraking}, kSeparator);
    Put(out, s.nearMisses, '\n');
  }
}

bool ReadTelemetryCsv(std::istream& in, std::vector<TelemetrySample>& samples, std::string& error) {
  samples.clear();
  std::string line;
  if (!std::getline(in, line) || line != kTelemetryHeader) {
    error = "its column line is not the telemetry's";
    return false;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    const char* fault = nullptr;
    TelemetrySample s;
    if (samples.size() == TelemetrySeries::kMaxSamples)
      fault = " is more than a run keeps";
    else if (!ParseRow(line, samples.empty() ? nullptr : &samples.back(), s))
      fault = " is not a sample of a run";
    if (fault) {
      error = "line " + std::to_string(number) + fault;
      samples.clear();
      return false;
    }
    samples.push_back(s);
  }
  return true;
}

}  // namespace rv
