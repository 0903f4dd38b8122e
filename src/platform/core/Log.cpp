/*
 * Hands each message to the listener, if one is set, and prints it to stderr when its level
 * reaches the threshold.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace rv::log {

namespace {
Level gPrintLevel = Level::Info;
Listener gListener;

const char* Prefix(Level level) {
  switch (level) {
    case Level::Info:
      return "";
    case Level::Warning:
      return "warning: ";
    case Level::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Write(Level level, const std::string& message) {
  if (gListener) gListener(level, message);
  // Levels compare in the order they are declared, so a threshold of Warning drops Info and prints
  // Warning and Error.
  if (level >= gPrintLevel) std::fprintf(stderr, "roadvane: %s%s\n", Prefix(level), message.c_str());
}

void SetPrintLevel(Level level) { gPrintLevel = level; }

Listener SetListener(Listener listener) {
  Listener old = std::move(gListener);
  gListener = std::move(listener);
  return old;
}

}  // namespace rv::log
