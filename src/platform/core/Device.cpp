/*
 * Holds the window size and answers questions about the desktop: its language, the version and
 * whether a link could be opened. Failures give a fallback or false with a log line.
 */
#include "platform/core/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/core/Log.h"

extern char** environ;

namespace rv {

#ifndef ROADVANE_VERSION
#define ROADVANE_VERSION "0.0.0"
#endif

void Device::SetScreenSize(int width, int height) {
  // A zero or negative size is ignored as a whole, so the last usable one stays.
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
}

SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
  // Matches only the start, so "ru_RU.UTF-8" is Russian and a list such as "uk:en" counts by its
  // first entry.
  if (locale.rfind("ru", 0) == 0) return SystemLanguage::Russian;
  if (locale.rfind("uk", 0) == 0) return SystemLanguage::Ukrainian;
  if (locale.rfind("en", 0) == 0 || locale == "C" || locale == "POSIX") return SystemLanguage::English;
  return SystemLanguage::Other;
}

SystemLanguage Device::systemLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first filled one decides, even when it leads to
    // Other.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Other;
}

const char* Device::version() { return ROADVANE_VERSION; }

bool Device::OpenURL(const std::string& url) {
  // Only links of our own kinds; anything else could make the opener run a local program.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0) {
    log::Warning("not opening a link of an unknown kind: " + url);
    return false;
  }
  pid_t pid = 0;
  char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log::Warning("could not start xdg-open for " + url);
    return false;
  }
  // xdg-open hands the link to the desktop and returns at once.
  int status = 0;
  // Waiting also reaps the child, which would otherwise remain as a zombie.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    log::Warning("the desktop could not open " + url);
    return false;
  }
  return true;
}

}  // namespace rv
