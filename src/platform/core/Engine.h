#pragma once
// The game loop and the services components reach through their object: time, input, the store,
// the random generator, the device and the scene list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Quality.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

namespace rv {

class AdProvider;
class GuiContext;
class Scene;
class AudioDevice;

// The window, when there is one: it feeds input, draws the scene and the GUI and shows the frame.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void PollEvents(Input& input, Device& device) = 0;
  virtual void Render(Scene& scene) = 0;
  // Around the GUI frame of the engine's GuiContext: Begin before it opens, End before it closes.
  virtual void BeginGui() = 0;
  virtual void EndGui() = 0;
  // The engine's GUI goes away: what the window made for drawing it must go first.
  virtual void ReleaseGui() = 0;
  virtual void Present() = 0;
};

struct EngineConfig {
  std::string dataDir;  // empty: Store::DefaultDirectory()
  uint32_t seed = 1;
  bool loopbackAudio = false;  // the sound mixes into memory on request (tests) instead of a speaker
  bool ads = true;             // off: the house ads never load (tests and benchmarks that must not see them)
  bool gui = true;             // off: no GUI passes at all (the frame rate measured without the HUD)
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Store& store() { return *store_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Quality& quality() { return quality_; }
  // The sound output, opened on first use (a silent one when there is no device).
  AudioDevice& audio();
  SceneManager& scenes() { return scenes_; }
  GuiContext& gui() { return *gui_; }
  AdProvider& ads() { return *ads_; }
  // The running scene; null before the first load has taken effect.
  Scene* scene() { return scene_.get(); }

  void SetHost(FrameHost* host) { host_ = host; }
  bool hasHost() const { return host_ != nullptr; }
  // Runs after input is polled and before the scene, every frame: scripted drivers hold keys here.
  void SetFrameScript(std::function<void(Engine&)> script) { frameScript_ = std::move(script); }

  // One pass of the loop. `realDeltaSeconds` is the real (or simulated) time since the last frame.
  void Frame(float realDeltaSeconds);
  // Loads the pending scene now, outside the loop (start-up and tests).
  void ApplyPendingLoad();

 private:
  void FixedSteps();
  void Gui();

  bool loopbackAudio_;
  std::unique_ptr<AudioDevice> audio_;  // before the scenes: their sounds go first
  Time time_;
  Input input_;
  Random random_;
  Device device_;
  Quality quality_;
  SceneManager scenes_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<GuiContext> gui_;
  std::unique_ptr<AdProvider> ads_;
  bool guiOn_ = true;
  std::unique_ptr<Scene> scene_;
  FrameHost* host_ = nullptr;
  std::function<void(Engine&)> frameScript_;
  double accumulator_ = 0.0;  // scaled seconds not yet stepped; double so 1/60 s frames add exactly
};

}  // namespace rv
