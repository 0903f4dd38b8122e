#include "app/ReplayCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Runner.h"
#include "app/SavedWindow.h"
#include "content/Scenes.h"
#include "drivers/Driver.h"
#include "persistence/ControlsRecord.h"
#include "platform/core/Scene.h"
#include "platform/device/Window.h"
#include "platform/loop/GameLoop.h"
#include "play/ReplayBar.h"
#include "play/ReplayFile.h"
#include "play/RunController.h"
#include "play/RunRecorder.h"

namespace rv::app {

namespace fs = std::filesystem;

namespace {

constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr int kNormalSpeed = 2;
constexpr double kIdleFrameSeconds = 1.0 / 60.0;  // s a paused or slowed window waits per frame

// The playback's own data folder, gone with it.
struct TemporaryFolder {
  fs::path path;
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "roadvane-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// One playback of a replay in its own engine, frame by frame, checked as it goes.
class Playback {
 public:
  Playback(const Replay& replay, const std::string& folder) : replay_(replay) {
    EngineConfig config;
    config.dataDir = folder;
    config.seed = replay.seed;
    config.ads = false;  // an ad never covered a recorded frame: the game stood still under it
    engine_ = std::make_unique<GameLoop>(config);
    engine_->store().Transaction([&] {
      for (const auto& [key, value] : replay.settings) engine_->store().Set(key, value);
    });
    engine_->input().SetBindings(ControlsRecord::Read(engine_->store()));
    content::RegisterScenes(engine_->scenes());
    engine_->AskRunSeed(replay.seed);
    engine_->time().timeScale = replay.timeScale;
    engine_->scenes().LoadScene(replay.scene);
  }

  GameLoop& engine() { return *engine_; }
  size_t played() const { return next_; }
  bool done() const { return next_ >= replay_.frames.size() || !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  size_t hashesChecked() const { return hashesChecked_; }

  // Plays the next recorded frame and checks what it reached.
  void Step() {
    const ReplayFrame& f = replay_.frames[next_];
    engine_->SetFrameScript([&f](Engine& e) {
      e.input().Restore(f.input);
      e.device().SetScreenSize(f.screenWidth, f.screenHeight);
      if (f.realtime) e.time().realtimeSinceStartup = *f.realtime;
    });
    engine_->Frame(f.delta);
    ++next_;
    Check();
  }

  // Whether the run ended as its file says, else the difference in `failure`.
  void CheckEnd() {
    if (!failure_.empty()) return;
    const RunResult now = Result();
    if (hashesChecked_ < replay_.hashes.size())
      failure_ = "the run parts from its replay after second " +
                 std::to_string(hashesChecked_ ? replay_.hashes[hashesChecked_ - 1].second : 0) +
                 " of level time: its level time stopped short of the recorded " +
                 std::to_string(replay_.hashes.back().second) + " s";
    else if (!(now == replay_.result))
      failure_ = "the run ended otherwise than recorded (paus " + std::to_string(now.runState) +
                 ", plus_mony " + std::to_string(now.money) + ", metr " + std::to_string(now.distance) + ")";
  }

  RunResult Result() const {
    const RunController* run = RunNow();
    return run ? RunRecorder::ResultOf(*run) : RunResult{};
  }
  // The traffic density the level drove with: the recorded one, whatever the player's store holds.
  int TrafficDensity() const {
    const RunController* run = RunNow();
    return run ? run->TrafficDensity() : 0;
  }

 private:
  const RunController* RunNow() const {
    return engine_->scene() ? engine_->scene()->FindObjectOfType<RunController>() : nullptr;
  }

  void Check() {
    const RunRecorder* recorder =
        engine_->scene() ? engine_->scene()->FindObjectOfType<RunRecorder>() : nullptr;
    if (!recorder) return;
    const Replay& now = recorder->replay();
    for (; hashesChecked_ < now.hashes.size(); ++hashesChecked_) {
      const StateHash& h = now.hashes[hashesChecked_];
      const bool recorded = hashesChecked_ < replay_.hashes.size();
      if (!recorded || replay_.hashes[hashesChecked_].hash != h.hash ||
          replay_.hashes[hashesChecked_].frame != h.frame) {
        failure_ = "the run parts from its replay at second " + std::to_string(h.second) +
                   " of level time (frame " + std::to_string(h.frame) + ")";
        return;
      }
    }
    for (; keyframesChecked_ < now.keyframes.size() && keyframesChecked_ < replay_.keyframes.size();
         ++keyframesChecked_)
      if (!(now.keyframes[keyframesChecked_].state == replay_.keyframes[keyframesChecked_].state)) {
        failure_ = "the car parts from its replay at the keyframe of frame " +
                   std::to_string(replay_.keyframes[keyframesChecked_].frame);
        return;
      }
  }

  const Replay& replay_;
  std::unique_ptr<GameLoop> engine_;
  size_t next_ = 0;
  size_t hashesChecked_ = 0;
  size_t keyframesChecked_ = 0;
  std::string failure_;
};

// Frames past a keyframe within which going back goes to the one before it, as a player pressing
// back twice in a row means.
constexpr size_t kBackGraceFrames = 30;

// The keyframe frames before and after `played`, for scrubbing.
size_t KeyframeBefore(const Replay& r, size_t played) {
  size_t target = 0;
  for (const Keyframe& k : r.keyframes)
    if (k.frame + 1 + kBackGraceFrames < played) target = k.frame + 1;
  return target;
}
size_t KeyframeAfter(const Replay& r, size_t played) {
  for (const Keyframe& k : r.keyframes)
    if (k.frame + 1 > played) return k.frame + 1;
  return r.frames.size();
}

// Plays frames unseen up to `target` frames played.
void PlayUnseen(Playback& p, size_t target, Window& window) {
  p.engine().SetHost(nullptr);
  while (p.played() < target && !p.done()) p.Step();
  p.engine().SetHost(&window);
}

struct WindowControls {
  bool paused = false;
  int speed = kNormalSpeed;
  int scrub = 0;  // -1 back a keyframe, +1 on a keyframe
  bool camera = false;
};

WindowControls Apply(ReplayBar::Command command, WindowControls c) {
  switch (command) {
    case ReplayBar::Command::Back:
      c.scrub = -1;
      break;
    case ReplayBar::Command::Pause:
      c.paused = !c.paused;
      break;
    case ReplayBar::Command::Slower:
      c.speed = std::max(c.speed - 1, 0);
      break;
    case ReplayBar::Command::Faster:
      c.speed = std::min(c.speed + 1, static_cast<int>(std::size(kSpeeds)) - 1);
      break;
    case ReplayBar::Command::Forward:
      c.scrub = 1;
      break;
    case ReplayBar::Command::Camera:
      c.camera = true;
      break;
  }
  return c;
}

// The player's own keys and taps on the bar, read before the recorded input takes their place.
WindowControls ReadPlayer(const Input& in, const Device& device, WindowControls c) {
  c.scrub = 0;
  c.camera = false;
  const std::pair<Key, ReplayBar::Command> keys[] = {
      {Key::Space, ReplayBar::Command::Pause}, {Key::Up, ReplayBar::Command::Faster},
      {Key::Down, ReplayBar::Command::Slower}, {Key::Right, ReplayBar::Command::Forward},
      {Key::Left, ReplayBar::Command::Back},   {Key::C, ReplayBar::Command::Camera}};
  for (const auto& [key, command] : keys)
    if (in.GetKeyDown(key)) c = Apply(command, c);
  for (const PointerEvent& e : in.pointerEvents())
    if (e.down)
      if (const auto command = ReplayBar::At(e.position, device.screenWidth(), device.screenHeight()))
        c = Apply(*command, c);
  return c;
}

std::string SpeedText(int speed) { return Shortest(kSpeeds[speed]) + "x"; }

// The playback's bar over its run, once the run's level is there; it shows the controls' state.
void ShowBar(Playback& p, const WindowControls& c) {
  Scene* scene = p.engine().scene();
  if (!scene || !scene->FindObjectOfType<RunController>()) return;
  ReplayBar* bar = scene->FindObjectOfType<ReplayBar>();
  if (!bar) bar = scene->CreateObject("ReplayBar")->AddComponent<ReplayBar>();
  bar->paused = c.paused;
  bar->speed = SpeedText(c.speed);
}

int PlayInWindow(const Options& o, const Replay& replay, const std::string& folder,
                 const drivers::DriverRegistry& registry) {
  // Made before the playback and gone after it: each playback hands its GUI back to the window as it
  // ends.
  std::unique_ptr<Window> window;
  auto playback = std::make_unique<Playback>(replay, folder);
  // The recorded screen: the run's taps land on the layout they were made on.
  Options sized = o;
  if (!sized.window && !replay.frames.empty())
    sized.window = WindowSize{replay.frames.front().screenWidth, replay.frames.front().screenHeight};
  std::string reason;
  window = Window::Open(SavedWindow(sized, playback->engine().store()), reason);
  if (!window) {
    PrintError("no display available (" + reason + "); use --headless to check a replay without a window");
    return kExitFailure;
  }
  const std::unique_ptr<drivers::Driver> driver = o.driver.empty() ? nullptr : registry.Make(o.driver);
  playback->engine().SetHost(window.get());
  WindowControls controls;
  float owed = 0.0f;  // recorded frames due at the chosen speed
  long shown = 0;
  std::string failure;
  while (!playback->engine().device().quitRequested()) {
    Engine& engine = playback->engine();
    Input& in = engine.input();
    in.BeginFrame();
    window->PollEvents(in, engine.device());
    if (driver) driver->Frame(engine);
    if (driver && driver->finished()) {
      failure = driver->failure();
      break;
    }
    controls = ReadPlayer(in, engine.device(), controls);
    if (controls.camera)
      if (auto* run = engine.scene()->FindObjectOfType<RunController>()) run->Cam();
    if (controls.scrub > 0) PlayUnseen(*playback, KeyframeAfter(replay, playback->played()), *window);
    if (controls.scrub < 0) {
      const size_t target = KeyframeBefore(replay, playback->played());
      playback.reset();
      playback = std::make_unique<Playback>(replay, folder);
      PlayUnseen(*playback, target, *window);
    }
    if (!playback->failure().empty()) break;
    if (playback->done() && !o.screenshot.empty()) {
      failure = "the replay ended after " + std::to_string(shown) + " frames shown, before the screenshot";
      break;
    }
    ShowBar(*playback, controls);
    owed += controls.paused || playback->done() ? 0.0f : kSpeeds[controls.speed];
    if (owed < 1.0f) {
      std::this_thread::sleep_for(std::chrono::duration<double>(kIdleFrameSeconds));
      continue;
    }
    for (; owed >= 1.0f && !playback->done(); owed -= 1.0f) playback->Step();
    owed = std::min(owed, 1.0f);
    ShowBar(*playback, controls);
    ++shown;
    if (!o.screenshot.empty() && shown == o.afterFrames) window->RequestScreenshot(o.screenshot);
    if (!o.screenshot.empty() && window->screenshotTaken()) break;
  }
  if (failure.empty()) failure = playback->failure();
  if (failure.empty() && !o.screenshot.empty() && !window->screenshotTaken())
    failure = "the window closed after " + std::to_string(shown) + " frames shown, before the screenshot";
  if (failure.empty() && driver && !driver->finished()) failure = "the window closed before the drive's end";
  if (driver) {
    nlohmann::json report;
    driver->Report(report);
    if (!failure.empty()) report["error"] = failure;
    PrintReport(report);
  }
  if (failure.empty()) return kExitOk;
  PrintError(failure);
  return kExitFailure;
}

int CheckHeadless(const Replay& replay, const std::string& folder, const std::string& file) {
  Playback playback(replay, folder);
  while (!playback.done()) playback.Step();
  playback.CheckEnd();
  const RunResult end = playback.Result();
  nlohmann::json report = {{"replay", file},
                           {"scene", replay.level},
                           {"seed", replay.seed},
                           {"frames", playback.played()},
                           {"hashes_checked", playback.hashesChecked()},
                           {"paus", end.runState},
                           {"plus_mony", end.money},
                           {"metr", end.distance},
                           {"traff", playback.TrafficDensity()}};
  if (!playback.failure().empty()) report["error"] = playback.failure();
  PrintReport(report);
  if (!playback.failure().empty()) PrintError(file + ": " + playback.failure());
  return playback.failure().empty() ? kExitOk : kExitFailure;
}

}  // namespace

int RunReplay(const Options& o, const drivers::DriverRegistry& registry) {
  std::string error;
  const std::optional<Replay> replay = LoadReplay(o.replay, error);
  if (!replay) {
    PrintError(o.replay + " is not played: " + error);
    return kExitFailure;
  }
  const TemporaryFolder folder;
  if (folder.path.empty()) {
    PrintError("no folder for the playback's own store could be made");
    return kExitFailure;
  }
  if (o.headless) return CheckHeadless(*replay, folder.path.string(), o.replay);
  return PlayInWindow(o, *replay, folder.path.string(), registry);
}

}  // namespace rv::app
