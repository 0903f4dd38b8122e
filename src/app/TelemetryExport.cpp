#include "app/TelemetryExport.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "play/RunTelemetry.h"
#include "play/TelemetryCsv.h"

namespace rv::app {

void TelemetryExport::Keep(Engine& engine) {
  const RunTelemetry* telemetry = engine.scene() ? engine.scene()->FindObjectOfType<RunTelemetry>() : nullptr;
  if (!telemetry) return;
  samples_ = telemetry->series().samples();
  kept_ = true;
}

void TelemetryExport::Watch(Engine& engine) {
  if (engine.scenes().loadPending()) Keep(engine);
}

bool TelemetryExport::Write(Engine& engine, std::string& error) {
  Keep(engine);
  if (!kept_) {
    error = "--telemetry: the run drove no level, so there is no telemetry to write to " + path_;
    return false;
  }
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  if (out) WriteTelemetryCsv(out, samples_);
  out.close();
  if (out) return true;
  error = "--telemetry: " + path_ + " cannot be written (" + std::strerror(errno) + ")";
  return false;
}

}  // namespace rv::app
