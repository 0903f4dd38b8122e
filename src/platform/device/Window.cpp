#include "platform/device/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/device/Accelerometer.h"
#include "platform/device/Gamepad.h"
#include "platform/device/GamepadMappings.h"
#include "platform/device/Screenshot.h"
#include "platform/render/Camera.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"

namespace rv {

namespace {
// The least of each kind of OpenGL the renderer draws with: major, minor, and the GUI's GLSL.
struct GlKind {
  int major;
  int minor;
  const char* glsl;
  const char* name;
};
constexpr GlKind kDesktopGl = {3, 3, "#version 330 core", "OpenGL 3.3 core"};
constexpr GlKind kEsGl = {3, 0, "#version 300 es", "OpenGL ES 3.0"};
constexpr int kDepthBits = 24;
constexpr float kSky[] = {0.53f, 0.72f, 0.90f};  // clear colour, linear 0..1
constexpr int kPacedFramesPerSecond = 60;        // the loop's fastest pace, vsync or not
constexpr SDL_Scancode kFullscreenKey = SDL_SCANCODE_F11;
// The game is laid out for a phone held sideways, either way up.
constexpr const char* kOrientations = "LandscapeLeft LandscapeRight";
// ms: in the background the window waits this long at most for the system's next word, rather
// than spinning through frames nobody sees.
constexpr int kBackgroundWaitMs = 100;

// The keys that are not in a run of letters or digits.
struct ScancodeKey {
  SDL_Scancode code;
  Key key;
};
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_0, Key::Num0},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_GRAVE, Key::Grave},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
};

Key KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0, and the keypad's the same way.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
  for (const ScancodeKey& k : kScancodeKeys)
    if (code == k.code) return k.key;
  return Key::Unknown;
}

// Starts SDL's video on a real display. Left to itself SDL falls back to drawing nowhere (the
// offscreen and dummy drivers), and a window nobody can see is no window; SDL_VIDEODRIVER still
// picks any driver on purpose.
bool InitVideo(std::string& error) {
  // The phone's own wishes, set before the video starts: they are read as the window opens.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, kOrientations);
  // The back key is the game's (it pauses a run, leaves the garage's pages), not the system's.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (!chosen || !*chosen) {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const std::string name = SDL_GetVideoDriver(i);
      if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
      // Without a runtime folder libwayland finds no display and says so on stderr itself.
      if (name == "wayland" && !SDL_getenv("XDG_RUNTIME_DIR")) continue;
      drivers += (drivers.empty() ? "" : ",") + name;
    }
    if (drivers.empty()) {
      error = "this SDL has no display drivers";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

// The current context as the driver names it, for instance "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe)".
std::string GlDescription() {
  const auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  const std::string version = text(GL_VERSION);
  // Desktop drivers leave the API's name out of the version.
  return (version.rfind("OpenGL", 0) == 0 ? "" : "OpenGL ") + version + " (" + text(GL_RENDERER) + ")";
}

}  // namespace

bool FollowApplicationEvent(const SDL_Event& e, Device& device) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      device.SetInBackground(true);
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
      return true;  // not yet seen: the game waits until it is
    case SDL_APP_DIDENTERFOREGROUND:
      device.SetInBackground(false);
      return true;
    case SDL_APP_TERMINATING:
    case SDL_APP_LOWMEMORY:
      device.RequestSave();
      return true;
    default:
      return false;
  }
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  std::unique_ptr<Window> window(new Window());
  if (!window->Create(config, error)) return nullptr;
  return window;
}

bool Window::Create(const WindowConfig& config, std::string& error) {
  if (!InitVideo(error)) return false;
  sdlReady_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::Warning(std::string("no gamepad support, tilt comes from the keys only: ") + SDL_GetError());
  else if (!config.gamepadMappings.empty())
    AddGamepadMappings(config.gamepadMappings);
  gamepad_ = std::make_unique<Gamepad>();
  accelerometer_ = std::make_unique<Accelerometer>();

  windowedWidth_ = config.width;
  windowedHeight_ = config.height;
  bool made = false;
  if (config.gl != WindowConfig::Gl::Desktop) {
    made = CreateSurface(config, true, error);
    if (!made && config.gl == WindowConfig::Gl::Es) return false;
    if (!made) {
      log::Warning(error + "; drawing with desktop OpenGL");
      DestroySurface();
    }
  }
  if (!made && !CreateSurface(config, false, error)) return false;
  log::Info(std::string("drawing with ") + GlDescription());
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) log::Info(std::string("running without vsync: ") + SDL_GetError());
  renderer_ = Renderer::Create();  // without it the GUI still shows, over the sky

  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  lastPoll_ = SDL_GetPerformanceCounter();
  return true;
}

bool Window::CreateSurface(const WindowConfig& config, bool es, std::string& error) {
  const GlKind& kind = es ? kEsGl : kDesktopGl;
  es_ = es;
  // SDL picks its GL library and the window's visual as the window is made: ES through EGL, which
  // is what a phone has, rather than GLX's ES profile.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, es ? "1" : "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    // SDL loads the kind's GL library here, so a driver without ES fails already.
    error = es ? std::string("no ") + kind.name + " context: " + SDL_GetError() : SDL_GetError();
    return false;
  }
  // The screens are laid out for windows no smaller than --window allows.
  SDL_SetWindowMinimumSize(window_, WindowConfig::kMinSide, WindowConfig::kMinSide);
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) {
    error = std::string("no ") + kind.name + " context: " + SDL_GetError();
    return false;
  }
  // The driver may hand out another kind or an older version than asked for.
  if (epoxy_is_desktop_gl() == es || epoxy_gl_version() < kind.major * 10 + kind.minor) {
    error = std::string(kind.name) + " is not available (the driver gave " + GlDescription() + ")";
    return false;
  }
  return true;
}

void Window::DestroySurface() {
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  glContext_ = nullptr;
  window_ = nullptr;
  // The next window loads the library for its own kind of OpenGL.
  SDL_GL_UnloadLibrary();
}

Window::~Window() {
  renderer_.reset();
  ReleaseGui();
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  accelerometer_.reset();
  gamepad_.reset();
  if (sdlReady_) SDL_Quit();
}

void Window::PollEvents(Input& input, Device& device) {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  device.SetScreenSize(drawableWidth_, drawableHeight_);
  targetFrameRate_ = device.targetFrameRate();
  governor_.SetCap(PacedFrameRate());
  device.SetRenderScale(governor_.renderScale());
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // The mouse reports window points; the game works in drawable pixels (they differ on high-DPI).
  const Vec2 pointScale(windowWidth > 0 ? float(drawableWidth_) / float(windowWidth) : 1.0f,
                        windowHeight > 0 ? float(drawableHeight_) / float(windowHeight) : 1.0f);
  BeginTouches();
  KeepScreenOn(device.keepScreenOn());

  if (device.inBackground()) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (FollowApplicationEvent(e, device)) continue;
    switch (e.type) {
      case SDL_QUIT:
        device.Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen()) {
          windowedWidth_ = e.window.data1;
          windowedHeight_ = e.window.data2;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.keysym.scancode == kFullscreenKey) {
          if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
        } else if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
          if (e.type == SDL_KEYDOWN) input.SetBackPressed();
        } else {
          input.SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        }
        break;
      case SDL_MOUSEMOTION:
        input.SetPointer(Vec2(float(e.motion.x), float(e.motion.y)) * pointScale, input.pointerHeld());
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.SetPointer(Vec2(float(e.button.x), float(e.button.y)) * pointScale,
                           e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_FINGERDOWN:
        UpdateTouch(e.tfinger.fingerId, Touch::Phase::Began, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERMOTION:
        UpdateTouch(e.tfinger.fingerId, Touch::Phase::Moved, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        UpdateTouch(e.tfinger.fingerId, Touch::Phase::Ended, e.tfinger.x, e.tfinger.y);
        break;
      default:
        gamepad_->HandleEvent(e, input);
        break;
    }
  }

  std::vector<Touch> touches;
  touches.reserve(fingers_.size());
  for (const auto& [id, touch] : fingers_) touches.push_back(touch);
  input.SetTouches(std::move(touches));
  UpdateTilt(input);
}

void Window::KeepScreenOn(bool on) {
  if (on == screenKeptOn_) return;
  screenKeptOn_ = on;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Window::BeginTouches() {
  // A finger that ended was reported once; the others keep still unless an event moves them.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.phase == Touch::Phase::Ended) {
      it = fingers_.erase(it);
    } else {
      it->second.phase = Touch::Phase::Stationary;
      ++it;
    }
  }
}

void Window::UpdateTouch(std::int64_t fingerId, Touch::Phase phase, float x, float y) {
  Touch& touch = fingers_[fingerId];
  touch.id = static_cast<int>(fingerId);
  // SDL gives finger positions as 0..1 of the window.
  touch.position = Vec2(x * float(drawableWidth_), y * float(drawableHeight_));
  // A finger that came down this frame stays Began even if it also moved.
  if (!(phase == Touch::Phase::Moved && touch.phase == Touch::Phase::Began)) touch.phase = phase;
}

void Window::UpdateTilt(Input& input) {
  const Uint64 now = SDL_GetPerformanceCounter();
  const float dt = float(double(now - lastPoll_) / double(SDL_GetPerformanceFrequency()));  // s
  lastPoll_ = now;
  gamepad_->Update(input);
  accelerometer_->Update(input, dt);
}

void Window::Render(const RenderWorld& world, const Quality& quality, const std::string& sceneName) {
  const std::vector<Camera*> cameras = Camera::DrawOrder(world.cameras());
  // Scenes that show nothing of their own yet are named on screen; the others speak for themselves.
  sceneName_ = cameras.empty() ? sceneName : std::string();
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  // Clearing a screen that a camera clears again costs a whole pass over its pixels.
  if (!renderer_ || !ClearsScreen(cameras)) {
    glClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (renderer_) renderer_->Render(world, quality, drawableWidth_, drawableHeight_, governor_.renderScale());
}

void Window::BeginGui() {
  // The loop's GUI context is current here; the drawing side is made on it the first time.
  if (!guiBackendReady_) {
    guiBackendReady_ = ImGui_ImplOpenGL3_Init((es_ ? kEsGl : kDesktopGl).glsl);
    if (!guiBackendReady_) {
      log::Error("the GUI could not load OpenGL; it is not drawn");
      return;
    }
    FontTexture::TakeOverFromBackend();
  }
  // A font atlas built again comes without a texture.
  if (!ImGui::GetIO().Fonts->TexID) fontTexture_.Upload();
  ImGui_ImplOpenGL3_NewFrame();
}

void Window::EndGui() {
  if (!sceneName_.empty()) DrawSceneLabel();
  drawGui_ = guiBackendReady_;
}

void Window::ReleaseGui() {
  if (guiBackendReady_ && ImGui::GetCurrentContext()) {
    fontTexture_.Release();
    ImGui_ImplOpenGL3_Shutdown();
  }
  guiBackendReady_ = false;
  drawGui_ = false;
}

void Window::DrawSceneLabel() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ImVec2 size = ImGui::CalcTextSize(sceneName_.c_str());
  ImGui::GetBackgroundDrawList()->AddText(ImVec2((display.x - size.x) * 0.5f, (display.y - size.y) * 0.5f),
                                          IM_COL32_WHITE, sceneName_.c_str());
}

void Window::RequestScreenshot(const std::string& path) {
  screenshotPath_ = path;
  screenshotTaken_ = false;
  screenshotError_.clear();
}

void Window::Present() {
  if (drawGui_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  drawGui_ = false;
  if (!screenshotPath_.empty()) {
    screenshotTaken_ = SaveBackBufferPng(screenshotPath_, drawableWidth_, drawableHeight_, screenshotError_);
    screenshotPath_.clear();
  }
  SDL_GL_SwapWindow(window_);
  const Uint64 now = SDL_GetPerformanceCounter();
  if (frameStart_ != 0)
    governor_.AddFrame(
        static_cast<float>(double(now - frameStart_) * 1000.0 / double(SDL_GetPerformanceFrequency())));
  // Vsync alone does not hold the cap: the cap may lie below the display's refresh, and some
  // drivers (EGL under Xvfb) take a swap interval without ever waiting for it. Behind a swap that
  // did wait, the wait ends at once.
  if (paced_) WaitForNextFrame();
  frameStart_ = SDL_GetPerformanceCounter();
}

bool Window::fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

void Window::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
}

void Window::SetFramePacing(bool on) {
  paced_ = on;
  governor_.SetEnabled(on);
  if (vsync_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::WaitForNextFrame() {
  // Keep the cap's pace instead of spinning a core.
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now < nextPresent_) SDL_Delay(static_cast<Uint32>((nextPresent_ - now) * 1000 / frequency));
  nextPresent_ = std::max(now, nextPresent_) + frequency / static_cast<Uint64>(PacedFrameRate());
}

int Window::PacedFrameRate() const {
  // The game may ask for fewer frames than the pace, never for more.
  return targetFrameRate_ > 0 ? std::min(targetFrameRate_, kPacedFramesPerSecond) : kPacedFramesPerSecond;
}

}  // namespace rv
