#pragma once
// A headless game for tests: the real loop with its store in a fresh temporary folder, a scene
// built by the test, and frames run on simulated time.
#include <filesystem>
#include <string>

#include "platform/core/Scene.h"
#include "platform/loop/GameLoop.h"
#include "platform/store/Store.h"  // tests read and write the loop's store
#include "support/TestScene.h"

namespace rv::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roadvane-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class HeadlessGame {
 public:
  static constexpr float kFrameStep = static_cast<float>(Time::kHeadlessFrameStep);  // s

  // `loopbackAudio`: the sound mixes into memory, for tests that listen (engine().audio().Render).
  explicit HeadlessGame(uint32_t seed = 1, bool loopbackAudio = false)
      : engine_(EngineConfig{dir_.path(), seed, loopbackAudio}) {}

  GameLoop& engine() { return engine_; }
  Scene& scene() { return *engine_.scene(); }
  const std::string& dataDir() const { return dir_.path(); }

  // Builds a scene with `build` and wakes it, as a scene load at the start of a frame does.
  Scene& Load(SceneBuilder build, const std::string& name = "test") {
    engine_.scenes().Register(kTestSceneIndex, name, std::move(build));
    engine_.scenes().LoadScene(kTestSceneIndex);
    engine_.ApplyPendingLoad();
    return scene();
  }
  void Run(int frames, float step = kFrameStep) {
    for (int i = 0; i < frames; ++i) engine_.Frame(step);
  }
  // Presses `key` for one frame, as the window would, then lets it go in the next.
  void PressKey(Key key) {
    engine_.SetFrameScript([key](Engine& e) { e.input().SetKey(key, true); });
    Run(1);
    engine_.SetFrameScript([key](Engine& e) { e.input().SetKey(key, false); });
    Run(1);
    engine_.SetFrameScript(nullptr);
  }
  // Runs whole frames until `seconds` of simulated time have passed.
  void RunSeconds(float seconds, float step = kFrameStep) {
    Run(static_cast<int>(seconds / step + 0.5f), step);
  }

 private:
  TempDir dir_;  // before the loop: the store lives in it
  GameLoop engine_;
};

}  // namespace rv::test
