#pragma once
// The engine the game runs on: it owns the services of the rooms above core (the store, the GUI, the
// house ads and the sound output), makes each scene with a physics and a render world of its own,
// and runs the frame. Components see it as core's Engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace rv {

class FrameHost;
class PhysicsWorld;
class RenderWorld;

struct EngineConfig {
  std::string dataDir;  // empty: Store::DefaultDirectory()
  // The folder the game keeps its data in: `dataDir`, or the default.
  std::string dataFolder() const;
  uint32_t seed = 1;
  bool loopbackAudio = false;  // the sound mixes into memory on request (tests) instead of a speaker
  bool ads = true;             // off: the house ads never load (tests and benchmarks that must not see them)
  bool gui = true;             // off: no GUI passes at all (the frame rate measured without the HUD)
};

class GameLoop : public Engine {
 public:
  explicit GameLoop(const EngineConfig& config);
  ~GameLoop() override;

  Store& store() override { return *store_; }
  AudioDevice& audio() override;
  GuiContext& gui() override { return *gui_; }
  AdProvider& ads() override { return *ads_; }
  Scene* scene() override { return scene_.get(); }

  // The window, or none: without one the GUI still lays out and takes taps but draws nothing.
  void SetHost(FrameHost* host);
  // Runs after input is polled and before the scene, every frame: scripted drivers hold keys here.
  void SetFrameScript(std::function<void(Engine&)> script) { frameScript_ = std::move(script); }

  // One pass of the loop. `realDeltaSeconds` is the real (or simulated) time since the last frame.
  void Frame(float realDeltaSeconds);
  // Loads the pending scene now, outside the loop (start-up and tests); false when none was asked for.
  bool ApplyPendingLoad();

 private:
  void UnloadScene();
  void FixedSteps();
  void Gui();
  // Tells the scene what the window heard of the application's moves: to the background and back,
  // and a request to save.
  void FollowApplication();

  bool loopbackAudio_;
  std::unique_ptr<AudioDevice> audio_;  // before the scenes: their sounds go first
  std::unique_ptr<Store> store_;
  std::unique_ptr<GuiContext> gui_;
  std::unique_ptr<AdProvider> ads_;
  bool guiOn_ = true;
  // The running scene and its worlds, which it is made after and destroyed before.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderWorld> render_;
  std::unique_ptr<Scene> scene_;
  FrameHost* host_ = nullptr;
  std::function<void(Engine&)> frameScript_;
  bool background_ = false;        // as the scene was last told
  bool discardNextDelta_ = false;  // the next frame's length holds the time spent in the background
  double accumulator_ = 0.0;       // scaled seconds not yet stepped; double so 1/60 s frames add exactly
};

}  // namespace rv
