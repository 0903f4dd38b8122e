#pragma once
// A window of its own with an OpenGL 3.3 core context (or OpenGL ES 3.0), for tests and benchmarks that draw
// without the game's window (under Xvfb on machines without a screen).
#include <memory>
#include <string>

namespace rv {

class GlContext {
 public:
  // Null, with the reason in `error`, when no display can be opened or it lacks the OpenGL asked
  // for: desktop GL 3.3 core, or with `es` OpenGL ES 3.0 through EGL.
  static std::unique_ptr<GlContext> Open(int width, int height, bool visible, std::string* error,
                                         bool es = false);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Shows the drawn frame (visible windows).
  void Swap();

 private:
  GlContext() = default;
  struct DriverAllocations {
    DriverAllocations();
    ~DriverAllocations();
  };
  DriverAllocations driver_;  // first in, last out: spans the driver's whole life
  bool videoStarted_ = false;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0;
  int height_ = 0;
};

}  // namespace rv
