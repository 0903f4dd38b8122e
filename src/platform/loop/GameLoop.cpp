#include "platform/loop/GameLoop.h"

#include <utility>

#include "platform/ads/HouseAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Device.h"
#include "platform/core/Scene.h"
#include "platform/gui/GuiContext.h"
#include "platform/loop/FrameHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderWorld.h"
#include "platform/store/Store.h"

namespace rv {

std::string EngineConfig::dataFolder() const { return dataDir.empty() ? Store::DefaultDirectory() : dataDir; }

GameLoop::GameLoop(const EngineConfig& config)
    : Engine(config.seed),
      loopbackAudio_(config.loopbackAudio),
      store_(std::make_unique<Store>(config.dataFolder())),
      gui_(std::make_unique<GuiContext>()),
      ads_(std::make_unique<HouseAds>(config.ads)),
      guiOn_(config.gui) {
  gui_->SetDrawn(false);
}

void GameLoop::SetHost(FrameHost* host) {
  host_ = host;
  gui_->SetDrawn(host != nullptr);
}

GameLoop::~GameLoop() {
  UnloadScene();
  if (host_) host_->ReleaseGui();
}

AudioDevice& GameLoop::audio() {
  if (!audio_) audio_ = loopbackAudio_ ? AudioDevice::OpenLoopback() : AudioDevice::Open();
  return *audio_;
}

void GameLoop::UnloadScene() {
  // The scene's objects go first, so its colliders leave the physics world before that goes.
  scene_.reset();
  physics_.reset();
  render_.reset();
}

bool GameLoop::ApplyPendingLoad() {
  auto pending = scenes().TakePending();
  if (!pending) return false;
  UnloadScene();  // the old scene goes first: its objects never meet the new ones
  physics_ = std::make_unique<PhysicsWorld>();
  render_ = std::make_unique<RenderWorld>();
  scene_ = std::make_unique<Scene>(*this, pending->name, pending->index, physics_.get(), render_.get());
  time().timeSinceLevelLoad = 0.0f;
  accumulator_ = 0.0;
  if (pending->build) pending->build(*scene_);
  scene_->WakeAll();
  return true;
}

void GameLoop::FixedSteps() {
  Time& clock = time();
  const float step = clock.fixedDeltaTime;
  // A tiny tolerance so that steps due exactly at a frame boundary are not lost to rounding.
  constexpr double kTolerance = 1e-9;
  int steps = 0;
  while (accumulator_ + kTolerance >= step && steps < Time::kMaxFixedStepsPerFrame) {
    clock.deltaTime = step;
    scene_->FixedUpdate();
    physics_->Step(step);
    physics_->DispatchContacts();
    accumulator_ -= step;
    ++steps;
    ++clock.fixedStepCount;
  }
  if (steps == Time::kMaxFixedStepsPerFrame && accumulator_ > step) accumulator_ = 0.0;  // drop a backlog
}

void GameLoop::Gui() {
  gui_->Prepare();
  if (host_) host_->BeginGui();
  gui_->BeginFrame(input(), device(), time().unscaledDeltaTime);
  for (GuiPass pass : {GuiPass::Layout, GuiPass::Repaint}) {
    gui_->BeginPass(pass);
    scene_->OnGUI(pass);
  }
  ads_->OnGUI(*gui_);
  if (host_) host_->EndGui();
  gui_->EndFrame();
}

void GameLoop::FollowApplication() {
  const bool background = device().inBackground();
  if (background != background_) {
    background_ = background;
    // The time spent away comes with the next frame's length; the game never sees it.
    if (!background) discardNextDelta_ = true;
    if (scene_) scene_->ApplicationPause(background);
    // Once in the background the system may end the game without another word.
    if (background) device().RequestSave();
  }
  if (device().TakeSaveRequest() && scene_) scene_->ApplicationSave();
}

void GameLoop::Frame(float realDeltaSeconds) {
  Time& clock = time();
  clock.unscaledDeltaTime = realDeltaSeconds;  // what the frame script sees, before any ad is known
  clock.realtimeSinceStartup += realDeltaSeconds;
  ++clock.frameCount;
  const bool discardDelta = std::exchange(discardNextDelta_, false);

  input().BeginFrame();
  Device::ReapOpeners();
  if (host_) host_->PollEvents(input(), device());
  if (frameScript_) frameScript_(*this);
  if (physics_) physics_->CatchUp();
  if (audio_) audio_->CheckConnected();
  FollowApplication();
  ads_->Frame(input(), clock.realtimeSinceStartup);
  // In the background, and under a full-screen ad, the game is suspended as a phone suspends an
  // app: no time passes for it (so the car, the clock and the earnings stand still) and nothing is
  // heard.
  const bool suspended = background_ || ads_->coversScreen();
  const float gameDelta = suspended || discardDelta ? 0.0f : realDeltaSeconds;
  clock.unscaledDeltaTime = gameDelta;
  if (audio_) audio_->SetSuspended(suspended);

  // A scene made while the game is away learns it at once, as the one before it did.
  if (ApplyPendingLoad() && background_) scene_->ApplicationPause(true);
  if (scene_) {
    const float scaled = gameDelta * clock.timeScale;
    accumulator_ += scaled;
    FixedSteps();
    clock.deltaTime = scaled;
    clock.timeSinceLevelLoad += scaled;
    // Nor does it take the taps meant for the ad.
    if (!suspended) {
      scene_->Update();
      scene_->LateUpdate();
    }
    // Nobody sees a frame drawn in the background, and on a phone there is no surface for it.
    if (host_ && !background_) host_->Render(*render_, quality(), scene_->name());
    if (guiOn_ && !background_) Gui();
    scene_->FlushDestroyed();
  }
  if (host_ && !background_) host_->Present();
}

}  // namespace rv
