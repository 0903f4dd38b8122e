#pragma once
// --telemetry FILE: the telemetry of the run's last level, written as CSV when the run ends. The
// level may be left before the run ends (a drive that goes back to the garage), so its series is
// kept as the scene that holds it is about to be replaced.
#include <string>
#include <vector>

#include "play/TelemetrySeries.h"

namespace rv {
class Engine;
}

namespace rv::app {

class TelemetryExport {
 public:
  explicit TelemetryExport(std::string path) : path_(std::move(path)) {}

  // Once a frame, before a scene load asked for takes effect.
  void Watch(Engine& engine);
  // Once the run has ended: the level still running counts as it stands. False, with `error`
  // saying why, when no level was driven or the file cannot be written.
  bool Write(Engine& engine, std::string& error);

 private:
  void Keep(Engine& engine);

  std::string path_;
  bool kept_ = false;  // a level's series is in samples_
  std::vector<TelemetrySample> samples_;
};

}  // namespace rv::app
