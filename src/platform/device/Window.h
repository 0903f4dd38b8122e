#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one as
// phones have (through EGL). It feeds the player's keys,
// mouse, touches and tilt into Input, keeps Device's screen size, draws each frame with the
// loop's GUI frame over it (Dear ImGui's OpenGL side) and can save one as a PNG. A frame-rate
// governor lowers the 3D view's resolution while the frames miss the game's cap.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Input.h"
#include "platform/device/FontTexture.h"
#include "platform/loop/FrameHost.h"
#include "platform/render/FrameGovernor.h"

struct SDL_Window;
union SDL_Event;

namespace rv {

class Accelerometer;
class Device;
class Gamepad;
class Renderer;

// The application's moves as SDL reports them on a phone (to the background and back, closing,
// short of memory), told to `device`. False for any other event.
bool FollowApplicationEvent(const SDL_Event& e, Device& device);

struct WindowConfig {
  static constexpr int kDefaultWidth = 1280;  // px
  static constexpr int kDefaultHeight = 720;  // px
  // Each side of a window the game can lay its screens out in; the upper end is what GL drivers
  // commonly allow for one framebuffer.
  static constexpr int kMinSide = 160;    // px
  static constexpr int kMaxSide = 16384;  // px
  static bool SizeFits(int width, int height) {
    return width >= kMinSide && width <= kMaxSide && height >= kMinSide && height <= kMaxSide;
  }

  std::string title = "Roadvane";
  int width = kDefaultWidth;    // px, the size of the window when it is not full screen
  int height = kDefaultHeight;  // px
  bool fullscreen = false;      // on the whole display; F11 switches
  // Which OpenGL to draw with: desktop GL 3.3 core; OpenGL ES 3.0, or desktop GL when the driver
  // has no ES; or OpenGL ES 3.0 and no window without it.
  enum class Gl { Desktop, EsOrDesktop, Es };
  Gl gl = Gl::Desktop;
  // The community's gamepad mappings to add to SDL's own; empty: none.
  std::string gamepadMappings;
};

class Window : public FrameHost {
 public:
  // Null when there is no display to open a window on (or not the OpenGL asked for on it); `error`
  // says why.
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PollEvents(Input& input, Device& device) override;
  void Render(const RenderWorld& world, const Quality& quality, const std::string& sceneName) override;
  void BeginGui() override;
  void EndGui() override;
  void ReleaseGui() override;
  void Present() override;

  // The next presented frame is also written to `path` as a PNG.
  void RequestScreenshot(const std::string& path);
  // Once that frame is presented: true when the PNG was written; `error` says why not otherwise.
  bool screenshotTaken() const { return screenshotTaken_; }
  const std::string& screenshotError() const { return screenshotError_; }
  // Off: frames follow each other as fast as they are drawn, without vsync or the 60 fps wait, and
  // the 3D view at full size (for measuring the frame rate).
  void SetFramePacing(bool on);
  bool fullscreen() const;
  // Between the whole display and a window of the last windowed size.
  void ToggleFullscreen();
  // The size the window last had while it was not full screen (px): what the next run opens with.
  int windowedWidth() const { return windowedWidth_; }
  int windowedHeight() const { return windowedHeight_; }
  // The 3D renderer and its frame timing; null when its shaders could not be built.
  const Renderer* renderer() const { return renderer_.get(); }

 private:
  Window() = default;
  bool Create(const WindowConfig& config, std::string& error);
  // The window and its context of the kind asked for; false, with the reason, when either fails.
  bool CreateSurface(const WindowConfig& config, bool es, std::string& error);
  void DestroySurface();
  void BeginTouches();
  void KeepScreenOn(bool on);
  void UpdateTouch(std::int64_t fingerId, Touch::Phase phase, float x, float y);
  void UpdateTilt(Input& input);
  void WaitForNextFrame();
  // Frames per second the window keeps to: the game's wish, never above the pace.
  int PacedFrameRate() const;
  void DrawSceneLabel();

  bool sdlReady_ = false;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  bool es_ = false;                     // the context is OpenGL ES
  std::unique_ptr<Renderer> renderer_;  // made after the context, gone before it
  bool vsync_ = false;
  bool paced_ = true;
  bool guiBackendReady_ = false;  // the GUI's OpenGL side, made on the loop's GUI context
  FontTexture fontTexture_;
  bool drawGui_ = false;              // the GUI frame closed and waits to be drawn over the scene
  std::unique_ptr<Gamepad> gamepad_;  // opened with SDL, closed before it quits
  std::unique_ptr<Accelerometer> accelerometer_;
  bool screenKeptOn_ = true;                           // as SDL leaves it when its video starts
  int drawableWidth_ = WindowConfig::kDefaultWidth;    // px
  int drawableHeight_ = WindowConfig::kDefaultHeight;  // px
  int windowedWidth_ = WindowConfig::kDefaultWidth;    // px
  int windowedHeight_ = WindowConfig::kDefaultHeight;  // px
  std::map<std::int64_t, Touch> fingers_;              // by SDL finger id
  std::uint64_t lastPoll_ = 0;                         // performance-counter ticks of the last poll
  std::uint64_t nextPresent_ = 0;  // performance-counter ticks, the earliest next present without vsync
  int targetFrameRate_ = 0;        // frames per second the game asks for; 0 none
  FrameGovernor governor_;
  std::uint64_t frameStart_ = 0;  // performance-counter ticks when this frame's work began
  std::string sceneName_;         // of a scene without a camera, for the label; else empty
  std::string screenshotPath_;
  bool screenshotTaken_ = false;
  std::string screenshotError_;
};

}  // namespace rv
