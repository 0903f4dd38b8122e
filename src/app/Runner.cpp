#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "app/SavedWindow.h"
#include "app/TelemetryExport.h"
#include "content/Scenes.h"
#include "content/road/TestTrack.h"
#include "drivers/Driver.h"
#include "persistence/ControlsRecord.h"
#include "persistence/Keys.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Window.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace rv::app {

namespace {

using Clock = std::chrono::steady_clock;

// A headless soak run stopped with Ctrl+C still prints what it measured. (In a window SDL turns
// the signal into a quit event.) The signal that asked, or 0.
volatile std::sig_atomic_t gStopSignal = 0;
void RequestStop(int signal) { gStopSignal = signal; }

std::string SignalName(int signal) { return signal == SIGINT ? "SIGINT (Ctrl+C)" : "SIGTERM"; }

// s, the simulated frame of a run without a window.
double HeadlessFrameStep(const Options& o) { return o.fps ? 1.0 / *o.fps : Time::kHeadlessFrameStep; }

// The last frame of the run, when it is known in advance.
long FrameLimit(const Options& o) {
  long limit = o.frames.value_or(LONG_MAX);
  if (o.headless && o.seconds) {
    // Whole frames covering S seconds; the small margin keeps 0.1 × 60 from rounding up to 7.
    constexpr double kRoundingMargin = 1e-9;
    limit =
        std::min(limit, static_cast<long>(std::ceil(*o.seconds / HeadlessFrameStep(o) - kRoundingMargin)));
  }
  if (!o.screenshot.empty() && !o.frames && !o.seconds) limit = o.afterFrames;
  return limit;
}

// The frame-rate benchmark: who drives, and which frames count. The autopilot follows a level's
// road; the test track has none, so the launch drive runs there.
constexpr const char* kBenchDriver = "autopilot";
constexpr const char* kTestTrackBenchDriver = "launch";
constexpr long kBenchWarmupFrames = 10;  // scene building and shader compiling, not counted
constexpr double kSlowestShare = 0.01;   // fps_p1: the frame rate of the slowest percent of frames
constexpr double kMsPerSecond = 1000.0;

// Elsewhere, where the autopilot has no road, the benchmark draws the scene as it stands.
std::string DriverName(const Options& o, const drivers::DriverRegistry& registry) {
  if (!o.driver.empty() || !o.benchFrames) return o.driver;
  if (o.scene == content::kTestTrackScene) return kTestTrackBenchDriver;
  return registry.CanStartIn(kBenchDriver, o.scene) ? kBenchDriver : "";
}

// What ended the run at its last frame, when that was a bound the command line set.
std::string BoundReached(const Options& o, long frames) {
  if (o.frames && frames >= *o.frames) return "--frames " + std::to_string(*o.frames);
  if (o.seconds) return "--seconds " + Shortest(*o.seconds);
  return "";  // the screenshot's frame: the run was for the picture
}

// Why the drive did not reach its end, if it did not: its own reason, or what stopped the run
// (`stoppedBy`) while it was on its way.
std::string DriveFailure(const drivers::Driver& driver, const std::string& stoppedBy, long frames) {
  std::string failure = driver.failure();
  if (failure.empty() && !driver.finished() && !driver.endless() && !stoppedBy.empty())
    failure =
        stoppedBy + " stopped the run after " + std::to_string(frames) + " frames, before the drive's end";
  return failure;
}

// The index, in frame times sorted from fast to slow, that only the slowest percent lie above.
size_t SlowestPercent(size_t count) {
  return count - 1 - static_cast<size_t>(static_cast<double>(count) * kSlowestShare);
}

// Median frame rate, and the rate of the frame at the slowest percent, from seconds per frame.
void ReportFrameRates(std::vector<double> seconds, nlohmann::json& report) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[seconds.size() / 2];
  const size_t slow = SlowestPercent(seconds.size());
  report["fps_median"] = median > 0.0 ? 1.0 / median : 0.0;
  report["fps_p1"] = seconds[slow] > 0.0 ? 1.0 / seconds[slow] : 0.0;
  report["bench_frames_counted"] = seconds.size();
}

// The slowest frame of a windowed run, when it came, and the frame time only the slowest percent
// exceed: hitches that a median hides. Frames that built a scene are left out. `frames` holds each frame's
// start (s of the run) and length.
void ReportHitches(std::vector<std::pair<double, double>> frames, nlohmann::json& report) {
  if (frames.empty()) return;
  const auto slowest = std::max_element(frames.begin(), frames.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
  report["frame_ms_max"] = slowest->second * kMsPerSecond;
  report["frame_max_at_s"] = slowest->first;
  std::vector<double> seconds;
  seconds.reserve(frames.size());
  for (const auto& f : frames) seconds.push_back(f.second);
  std::sort(seconds.begin(), seconds.end());
  const size_t slow = SlowestPercent(seconds.size());
  report["frame_ms_p99"] = seconds[slow] * kMsPerSecond;
}

}  // namespace

void PrintError(const std::string& message) { std::fprintf(stderr, "roadvane: %s\n", message.c_str()); }

void PrintReport(const nlohmann::json& report) {
  std::printf("%s\n", report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  std::fflush(stdout);
}

int Run(const Options& o, const drivers::DriverRegistry& registry) {
  // Made after the loop, whose store remembers the window's size, and gone after it: the loop
  // hands the GUI back to the window as it ends.
  std::unique_ptr<Window> window;
  GameLoop engine(o.engine);
  keys::MendKinds(engine.store());
  if (!o.headless) {
    std::string reason;
    window = Window::Open(SavedWindow(o, engine.store()), reason);
    if (!window) {
      PrintError(o.gles ? "no OpenGL ES 3.0 window (" + reason +
                              "); leave out --gles to draw with desktop OpenGL"
                        : "no display available (" + reason + "); use --headless to run without a window");
      return kExitFailure;
    }
  } else {
    gStopSignal = 0;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
  }

  content::RegisterScenes(engine.scenes());
  engine.store().Transaction([&] {
    for (const auto& s : o.settings) engine.store().Set(s.key, s.value);
  });
  engine.scenes().LoadScene(o.scene);
  const std::string driverName = DriverName(o, registry);
  std::unique_ptr<drivers::Driver> driver = driverName.empty() ? nullptr : registry.Make(driverName);
  std::optional<TelemetryExport> telemetry;
  if (!o.telemetry.empty()) telemetry.emplace(o.telemetry);
  engine.input().SetBindings(!driver || driver->playsWithPlayerBindings()
                                 ? ControlsRecord::Read(engine.store())
                                 : Bindings::Defaults());
  // A drive that has ended plays no more, though the run may go on to its picture or its bench frames.
  if (driver || telemetry)
    engine.SetFrameScript([&driver, &telemetry](Engine& e) {
      if (telemetry) telemetry->Watch(e);
      if (driver && !driver->finished()) driver->Frame(e);
    });
  engine.SetHost(window.get());
  if (window && o.benchFrames) window->SetFramePacing(false);

  const long frameLimit = o.benchFrames ? *o.benchFrames : FrameLimit(o);
  std::vector<double> frameSeconds;                     // wall time of each measured frame
  std::vector<std::pair<double, double>> windowFrames;  // each windowed frame's start and wall time
  double sceneLoadSeconds = 0.0;  // the longest frame that built a scene, which the hitches leave out
  int exitCode = kExitOk;
  long frames = 0;
  double windowSeconds = 0.0;  // s, the frame steps of a windowed run added up
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  bool shotAsked = false;
  std::string stoppedBy;  // what ended the run, unless its driver or the picture it was for did
  while (frames < frameLimit) {
    double step = HeadlessFrameStep(o);
    if (window) {
      const Clock::time_point now = Clock::now();
      step = std::chrono::duration<double>(now - last).count();
      last = now;
      // The picture is of frame N, or of the moment the driver has come for, if that comes first.
      const bool due = frames + 1 == o.afterFrames || (driver && driver->screenshotDue());
      if (!o.screenshot.empty() && due && !shotAsked) {
        window->RequestScreenshot(o.screenshot);
        shotAsked = true;
      }
    }
    const Clock::time_point frameStart = Clock::now();
    const Scene* sceneBefore = engine.scene();
    engine.Frame(static_cast<float>(step));
    const double frameWall = std::chrono::duration<double>(Clock::now() - frameStart).count();
    if (o.benchFrames && frames >= kBenchWarmupFrames) frameSeconds.push_back(frameWall);
    if (window && engine.scene() != sceneBefore)
      sceneLoadSeconds = std::max(sceneLoadSeconds, frameWall);
    else if (window)
      windowFrames.emplace_back(windowSeconds, frameWall);
    ++frames;
    windowSeconds += step;

    if (window && !o.screenshot.empty() && frames == o.afterFrames && !window->screenshotTaken()) {
      PrintError(window->screenshotError());
      exitCode = kExitFailure;
      stoppedBy = "the failed screenshot";
      break;
    }
    // The driver's picture ends the run; a driver that has reached its end before its picture, or
    // before --after-frames, waits for it. One that has failed ends the run at once.
    const bool pictureToCome = window && !o.screenshot.empty() && !window->screenshotTaken();
    const bool driverShot = window && !o.screenshot.empty() && driver && driver->screenshotDue();
    if (driverShot && window->screenshotTaken()) break;
    // A benchmark keeps drawing after its driver has seen all it came for.
    const bool driverDone =
        driver && driver->finished() && !o.benchFrames && (!pictureToCome || !driver->failure().empty());
    if (driverDone) break;
    if (engine.device().quitRequested()) {
      stoppedBy = "a request to quit (the window closed, Ctrl+C in a window, or the game's own exit)";
      break;
    }
    if (gStopSignal) {
      stoppedBy = SignalName(gStopSignal);
      break;
    }
    if (window && o.seconds && windowSeconds >= *o.seconds) {
      stoppedBy = BoundReached(o, frames);
      break;
    }
  }
  if (frames >= frameLimit && stoppedBy.empty() && !o.benchFrames) stoppedBy = BoundReached(o, frames);
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (window) RememberWindow(window->windowedWidth(), window->windowedHeight(), engine.store());

  if (!o.screenshot.empty() && frames < o.afterFrames && !(window && window->screenshotTaken())) {
    PrintError("the run ended after " + std::to_string(frames) + " frames, before the screenshot");
    exitCode = kExitFailure;
  }

  nlohmann::json report = {
      {"frames", frames},
      {"fixed_steps", engine.time().fixedStepCount},
      {"wall_seconds", wallSeconds},
      {"sim_seconds", window ? windowSeconds : static_cast<double>(frames) * HeadlessFrameStep(o)},
      {"scene", engine.scene() ? engine.scene()->name() : std::string()},
  };
  if (window) {
    ReportHitches(std::move(windowFrames), report);
    report["scene_load_ms_max"] = sceneLoadSeconds * kMsPerSecond;
  }
  if (driver) {
    driver->Report(report);
    if (const std::string failure = DriveFailure(*driver, stoppedBy, frames); !failure.empty()) {
      report["error"] = failure;
      exitCode = kExitFailure;
    }
  }
  // The share of each side the 3D view was last drawn at, as the frame-rate governor left it.
  if (window) report["render_scale"] = engine.device().renderScale();
  if (o.benchFrames) {
    report["quality"] = engine.quality().level();
    ReportFrameRates(std::move(frameSeconds), report);
    if (const Renderer* renderer = window->renderer()) {
      // What the last frame drew, to tell a heavy scene from a slow renderer.
      report["draw_calls"] = renderer->stats().drawCalls;
      report["triangles"] = renderer->stats().triangles;
      report["shadow_casters"] = renderer->stats().shadowCasters;
    }
  }
  PrintReport(report);
  if (std::string error; telemetry && !telemetry->Write(engine, error)) {
    PrintError(error);
    exitCode = kExitFailure;
  }
  return exitCode;
}

}  // namespace rv::app
