#include "platform/device/GlContext.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rv {

// The system's GL driver keeps blocks from context creation to process exit and unloads itself
// before the leak check could name it; in sanitizer builds its allocations on this thread are not
// ours to report while the context lives.
GlContext::DriverAllocations::DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}

GlContext::DriverAllocations::~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

std::unique_ptr<GlContext> GlContext::Open(int width, int height, bool visible, std::string* error, bool es) {
  std::unique_ptr<GlContext> c(new GlContext());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  c->videoStarted_ = true;
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, es ? "1" : "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  c->window_ =
      SDL_CreateWindow("roadvane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
  if (c->window_) c->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(c->window_));
  if (!c->context_) {
    if (error)
      *error =
          std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window and the video subsystem
  }
  SDL_GL_SetSwapInterval(0);  // measure the renderer, not the display's refresh
  c->width_ = width;
  c->height_ = height;
  return c;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace rv
