/*
 * Runs the game loop and owns the services that scenes use. A frame polls input, lets the script
 * and the ads act on it, swaps in a pending scene, takes the physics steps that are due, then
 * updates and draws. Scaled time gathers in accumulator_, which ties the varying frame length to
 * the fixed step.
 */
#include "platform/core/Engine.h"

#include "platform/ads/HouseAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

Engine::Engine(const EngineConfig& config)
    : loopbackAudio_(config.loopbackAudio),
      random_(config.seed),
      store_(std::make_unique<Store>(config.dataDir.empty() ? Store::DefaultDirectory() : config.dataDir)),
      gui_(std::make_unique<GuiContext>()),
      ads_(std::make_unique<HouseAds>(config.ads)),
      guiOn_(config.gui) {}

Engine::~Engine() {
  // The scene goes while the services its objects reach still exist; the host then lets go of its
  // GUI resources before gui_ itself is destroyed.
  scene_.reset();
  if (host_) host_->ReleaseGui();
}

AudioDevice& Engine::audio() {
  if (!audio_) audio_ = loopbackAudio_ ? AudioDevice::OpenLoopback() : AudioDevice::Open();
  return *audio_;
}

void Engine::ApplyPendingLoad() {
  auto pending = scenes_.TakePending();
  if (!pending) return;
  scene_.reset();  // the old scene goes first: its objects never meet the new ones
  scene_ = std::make_unique<Scene>(*this, pending->name, pending->index);
  time_.timeSinceLevelLoad = 0.0f;
  // Time left over from the old scene must not be stepped in the new one.
  accumulator_ = 0.0;
  if (pending->build) pending->build(*scene_);
  scene_->WakeAll();
}

void Engine::FixedSteps() {
  const float step = time_.fixedDeltaTime;
  // A tiny tolerance so that steps due exactly at a frame boundary are not lost to rounding.
  constexpr double kTolerance = 1e-9;
  int steps = 0;
  // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 waits for the next frame. The
  // cap keeps one slow frame from causing ever more steps.
  while (accumulator_ + kTolerance >= step && steps < Time::kMaxFixedStepsPerFrame) {
    // Components read the fixed step here; Frame puts the scaled frame time back before Update.
    time_.deltaTime = step;
    scene_->FixedUpdate();
    scene_->physics().Step(step);
    scene_->physics().DispatchContacts();
    accumulator_ -= step;
    ++steps;
    ++time_.fixedStepCount;
  }
  if (steps == Time::kMaxFixedStepsPerFrame && accumulator_ > step) accumulator_ = 0.0;  // drop a backlog
}

void Engine::Gui() {
  gui_->Prepare();
  if (host_) host_->BeginGui();
  gui_->BeginFrame(input_, device_, time_.unscaledDeltaTime);
  for (GuiPass pass : {GuiPass::Layout, GuiPass::Repaint}) {
    gui_->BeginPass(pass);
    scene_->OnGUI(pass);
  }
  ads_->OnGUI(*gui_);
  if (host_) host_->EndGui();
  gui_->EndFrame();
}

void Engine::Frame(float realDeltaSeconds) {
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.realtimeSinceStartup += realDeltaSeconds;
  ++time_.frameCount;

  input_.BeginFrame();
  if (host_) host_->PollEvents(input_, device_);
  if (frameScript_) frameScript_(*this);
  // Tests the member instead of calling audio(), which would open the output just to check it.
  if (audio_) audio_->CheckConnected();
  // Comes before the scene's updates so that a back press that closes the card is already
  // consumed.
  ads_->Frame(input_, time_.realtimeSinceStartup);

  // The one point in a frame where scenes change: a load asked for during Update takes effect in
  // the next frame.
  ApplyPendingLoad();
  if (scene_) {
    const float scaled = realDeltaSeconds * time_.timeScale;
    accumulator_ += scaled;
    FixedSteps();
    time_.deltaTime = scaled;
    time_.timeSinceLevelLoad += scaled;
    scene_->Update();
    scene_->LateUpdate();
    if (host_) host_->Render(*scene_);
    if (guiOn_) Gui();
    scene_->FlushDestroyed();
  }
  if (host_) host_->Present();
}

}  // namespace rv
