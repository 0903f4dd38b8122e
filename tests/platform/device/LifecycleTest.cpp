// The application's moves as a phone makes them, pushed into SDL's real event queue and read by a
// real window on SDL's off-screen video driver: sent to the background mid-drive the run pauses
// through its pause page, is saved, falls silent and is not drawn, and comes back paused; the back
// key is Escape; the screen stays on while driving. In every scene such a move leaves the save
// whole and the game resumable.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/Scenes.h"
#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include "platform/gui/GuiContext.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"
#include "support/Hearing.h"

namespace rv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s
constexpr int kStartMoney = 100;
constexpr int kListenSamples = AudioDevice::kSampleRate / 10;
const char* const kContinue = "continue";  // the pause page's button

// The window, with what the loop asks it to draw and show counted.
class CountingHost : public FrameHost {
 public:
  explicit CountingHost(Window& window) : window_(window) {}
  void PollEvents(Input& input, Device& device) override { window_.PollEvents(input, device); }
  void Render(const RenderWorld& world, const Quality& quality, const std::string& sceneName) override {
    ++renders;
    window_.Render(world, quality, sceneName);
  }
  void BeginGui() override { window_.BeginGui(); }
  void EndGui() override { window_.EndGui(); }
  void ReleaseGui() override { window_.ReleaseGui(); }
  void Present() override {
    ++presents;
    window_.Present();
  }
  int renders = 0;
  int presents = 0;

 private:
  Window& window_;
};

void PushAppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void ToBackground() {
  PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
  PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
}

void ToForeground() {
  PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
  PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
}

// Mesa's GL driver keeps a few blocks of its own for the process and unloads itself at exit, so
// the leak checker cannot tell them from ours: what these tests allocate on their thread is left
// out of the check (the game's code is leak-checked by the headless tests).
void PauseLeakCheck(bool pause) {
#if defined(__SANITIZE_ADDRESS__)
  pause ? __lsan_disable() : __lsan_enable();
#else
  (void)pause;
#endif
}

class AppLifecycle : public ::testing::Test {
 public:  // the scene table's steps reach the fixture too
  void SetUp() override {
    PauseLeakCheck(true);
    // A window nobody sees, on any machine: Mesa draws it off screen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    WindowConfig config;
    config.width = 640;
    config.height = 360;
    window = Window::Open(config, error);
    ASSERT_NE(window, nullptr) << "no window on SDL's off-screen driver: " << error;
    host = std::make_unique<CountingHost>(*window);
    engine = std::make_unique<GameLoop>(EngineConfig{dir.path(), 1, true, false});
    engine->SetHost(host.get());
    content::RegisterScenes(engine->scenes());
    keys::Write(engine->store(), keys::kMoney, kStartMoney);
    keys::Write(engine->store(), keys::kTrafficDensity, 0);  // a quiet road: no crash ends the drive
  }
  void TearDown() override {
    engine.reset();  // it hands the GUI back to the window
    host.reset();
    window.reset();
    PauseLeakCheck(false);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
  }
  void Load(int scene) {
    engine->scenes().LoadScene(scene);
    Run(1);
  }
  RunController* run() { return engine->scene()->FindObjectOfType<RunController>(); }
  // A level being driven, with the throttle held through the window.
  void Drive(int scene = content::kFirstLevelScene) {
    Load(scene);
    ASSERT_NE(run(), nullptr);
    PushKey(SDL_SCANCODE_UP, true);
    Run(120);
    ASSERT_EQ(run()->runState, RunState::kRunning);
  }
  Vec3 CarAt() { return run()->transform().position(); }
  // Once a change of volume has settled.
  double Loudness() {
    engine->audio().Render(kListenSamples / 2);
    return test::Rms(engine->audio().Render(kListenSamples));
  }
  bool PausePageShown() { return engine->gui().FindPlaced(kContinue) != nullptr; }
  // The store's file, read anew, holds all that the game holds.
  void ExpectSavedWhole() {
    const Store file(dir.path());
    EXPECT_EQ(file.Contents(), engine->store().Contents());
  }

  test::TempDir dir;  // the store's folder
  std::unique_ptr<Window> window;
  std::unique_ptr<CountingHost> host;
  std::unique_ptr<GameLoop> engine;
};

TEST_F(AppLifecycle, SentAwayMidDriveTheRunPausesSavesFallsSilentAndIsNotDrawnAndComesBackPaused) {
  Drive();
  RunController& r = *run();
  EXPECT_GT(Loudness(), 0.0) << "the engine is heard while driving";
  EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "the screen stays on while driving";

  r.PlusMoney += 37.6f;  // a long drive's earnings

  ToBackground();
  Run(1);
  const int earned = r.moneyEarned();
  EXPECT_GE(earned, 37);
  EXPECT_EQ(r.runState, RunState::kPaused);
  EXPECT_EQ(keys::Read(engine->store(), keys::kMoney), kStartMoney + earned);
  ExpectSavedWhole();
  EXPECT_TRUE(engine->audio().suspended());
  EXPECT_EQ(Loudness(), 0.0);
  const int renders = host->renders;
  const int presents = host->presents;
  const Vec3 parked = CarAt();
  const float levelTime = engine->time().timeSinceLevelLoad;
  Run(30);
  EXPECT_EQ(host->renders, renders) << "nothing is drawn in the background";
  EXPECT_EQ(host->presents, presents);
  EXPECT_EQ(CarAt(), parked);
  EXPECT_EQ(engine->time().timeSinceLevelLoad, levelTime);

  ToForeground();
  Run(1);
  EXPECT_EQ(host->presents, presents + 1) << "drawn again from the frame it came back";
  EXPECT_EQ(r.runState, RunState::kPaused);
  EXPECT_TRUE(PausePageShown());
  Run(30);
  EXPECT_EQ(CarAt(), parked) << "no car already driving";
  EXPECT_EQ(Loudness(), 0.0) << "a paused run is silent";
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the screen may dim on the pause page";

  // The phone's back key does what Escape does: it resumes the run.
  PushKey(SDL_SCANCODE_AC_BACK, true);
  PushKey(SDL_SCANCODE_AC_BACK, false);
  Run(1);
  EXPECT_EQ(r.runState, RunState::kRunning);
  Run(30);
  EXPECT_NE(CarAt(), parked);
  EXPECT_GT(Loudness(), 0.0);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());

  // Left now, the run credits what it earned since the save, not the whole run again.
  r.ExitToGarage();
  const int total = r.moneyEarned();
  EXPECT_EQ(keys::Read(engine->store(), keys::kMoney), kStartMoney + total);
}

TEST_F(AppLifecycle, TheBackKeyPausesARunningLevelAsEscapeDoes) {
  Drive();
  PushKey(SDL_SCANCODE_AC_BACK, true);
  Run(1);
  EXPECT_EQ(run()->runState, RunState::kPaused);
  EXPECT_TRUE(PausePageShown());
}

// The HUD's fonts cost the driver one byte a pixel, and the atlas keeps no four-byte copy once the
// texture has them.
TEST_F(AppLifecycle, TheFontAtlasIsHeldAtOneBytePerPixel) {
  Drive();
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
  ASSERT_NE(atlas.TexID, nullptr);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID)));
  GLint format = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  EXPECT_EQ(format, GL_R8);
}

TEST_F(AppLifecycle, ClosingOrShortOfMemoryTheRunIsSavedAndDrivesOn) {
  for (SDL_EventType event : {SDL_APP_LOWMEMORY, SDL_APP_TERMINATING}) {
    SCOPED_TRACE(event == SDL_APP_LOWMEMORY ? "low memory" : "terminating");
    Drive();
    const int stored = keys::Read(engine->store(), keys::kMoney);
    PushAppEvent(event);
    Run(1);
    EXPECT_EQ(keys::Read(engine->store(), keys::kMoney), stored + run()->moneyEarned());
    ExpectSavedWhole();
    EXPECT_EQ(run()->runState, RunState::kRunning);
    PushKey(SDL_SCANCODE_UP, false);
    run()->ExitToGarage();
  }
}

// Every scene the player can be in when the phone sends the game away, short of memory, and
// closing, then brings it back: the file holds all the game holds, a run is credited once, and
// the game goes on from where it was.
TEST_F(AppLifecycle, InEverySceneTheSaveStaysWholeAndTheGameResumable) {
  struct Case {
    const char* scene;
    std::function<void(AppLifecycle&)> reach;
    int afterwards;  // the run's state once back, or -1 where no level runs
  };
  const Case cases[] = {
      {"start", [](AppLifecycle& t) { t.Load(content::kStartScene); }, -1},
      {"garage", [](AppLifecycle& t) { t.Load(content::kGarageScene); }, -1},
      // The level's load takes effect in the frame that hears the phone.
      {"loading",
       [](AppLifecycle& t) {
         t.Load(content::kGarageScene);
         t.engine->scenes().LoadScene(content::kFirstLevelScene);
       },
       RunState::kPaused},
      {"level", [](AppLifecycle& t) { t.Drive(); }, RunState::kPaused},
      {"game over",
       [](AppLifecycle& t) {
         t.Drive();
         t.run()->runState = RunState::kGameOver;
         t.Run(1);
       },
       RunState::kGameOver},
      {"bonus countdown",
       [](AppLifecycle& t) {
         t.Drive(content::kBonusScene);
         t.engine->time().timeSinceLevelLoad = t.run()->TimeLimit() - 50.0f;  // the last minute shows
         t.Run(1);
       },
       RunState::kPaused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    c.reach(*this);
    const int stored = keys::Read(engine->store(), keys::kMoney);
    ToBackground();
    PushAppEvent(SDL_APP_LOWMEMORY);
    PushAppEvent(SDL_APP_TERMINATING);
    Run(3);
    ExpectSavedWhole();
    RunController* r = run();
    const int earned = r ? r->moneyEarned() : 0;
    EXPECT_EQ(keys::Read(engine->store(), keys::kMoney), stored + earned);
    const std::string scene = engine->scene()->name();

    ToForeground();
    PushKey(SDL_SCANCODE_UP, false);
    const int presents = host->presents;
    Run(20);
    EXPECT_EQ(host->presents, presents + 20);
    EXPECT_FALSE(engine->audio().suspended());
    EXPECT_EQ(keys::Read(engine->store(), keys::kMoney), stored + earned) << "credited once";
    if (c.afterwards < 0) {
      EXPECT_EQ(r, nullptr);
      EXPECT_GT(engine->time().timeSinceLevelLoad, 0.0f) << "the scene's time runs again";
      continue;
    }
    ASSERT_EQ(engine->scene()->name(), scene);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->runState, c.afterwards);
    if (c.afterwards == RunState::kPaused) {
      EXPECT_TRUE(PausePageShown());
      PushKey(SDL_SCANCODE_AC_BACK, true);
      Run(1);
      EXPECT_EQ(r->runState, RunState::kRunning) << "the run goes on";
    }
    const int total = r->moneyEarned();
    r->ExitToGarage();
    Run(1);
    EXPECT_EQ(keys::Read(engine->store(), keys::kMoney), stored + total);
  }
}

}  // namespace
}  // namespace rv
