#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace rv::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  // Straight to stderr: a log listener may itself be part of what broke.
  std::fprintf(stderr, "roadvane: %s:%d: broken promise: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace rv::detail
