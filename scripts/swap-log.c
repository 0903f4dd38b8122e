// Logs the moment of every buffer swap of any OpenGL program, loaded with LD_PRELOAD, so that two
// games are counted frame for frame the same way whatever their own counters say.
//
// SWAP_LOG=FILE names where the times go: one line a swap, seconds of the wall clock, added to the
// end of FILE. Without it the shim only passes the swaps on. The file is opened at the first swap,
// so the shells and helpers a game is started through leave it alone. Each line is written as it
// happens, because a program stopped with a signal never runs its exit handlers, and the swaps
// before it must not be lost.
//
// Both swap entries are wrapped: SDL_GL_SwapWindow, since SDL looks glXSwapBuffers up with dlsym
// and so never passes through this one, and glXSwapBuffers for programs that call it themselves
// (GLUT). A swap that comes through SDL is counted once, not again in the call SDL makes below.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kClosed = -1, kNotOpened = -2 };
static int log_fd = kNotOpened;
static __thread int inside_sdl_swap;

static void open_log(void) {
  const char* path = getenv("SWAP_LOG");
  log_fd = kClosed;
  if (!path || !*path) return;
  log_fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log_fd < 0) perror("swap-log: SWAP_LOG");
}

static void log_swap(void) {
  if (log_fd == kNotOpened) open_log();
  if (log_fd < 0) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char line[32];
  const int length = snprintf(line, sizeof line, "%lld.%06ld\n", (long long)now.tv_sec, now.tv_nsec / 1000);
  if (write(log_fd, line, (size_t)length) != length) {
    // A log with holes would read as slow frames; a log that stops reads as a failed run.
    close(log_fd);
    log_fd = kClosed;
  }
}

// The real entry, found once; a program without it could not have called the wrapper.
static void* real(void** cached, const char* name) {
  if (!*cached) *cached = dlsym(RTLD_NEXT, name);
  if (!*cached) {
    fprintf(stderr, "swap-log: no %s below the shim\n", name);
    abort();
  }
  return *cached;
}

void SDL_GL_SwapWindow(void* window) {
  static void* next;
  void (*swap)(void*) = (void (*)(void*))real(&next, "SDL_GL_SwapWindow");
  inside_sdl_swap = 1;
  swap(window);
  inside_sdl_swap = 0;
  log_swap();
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  static void* next;
  void (*swap)(void*, unsigned long) = (void (*)(void*, unsigned long))real(&next, "glXSwapBuffers");
  swap(display, drawable);
  if (!inside_sdl_swap) log_swap();
}
