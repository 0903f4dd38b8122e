#include "platform/core/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

extern char** environ;

namespace rv {

#ifndef ROADVANE_VERSION
#define ROADVANE_VERSION "0.0.0"
#endif
#ifndef ROADVANE_DATA_FROM_PROGRAM
#define ROADVANE_DATA_FROM_PROGRAM "../share/games/roadvane"
#endif

namespace {
// The openers started and not reaped yet, with the link each was given.
std::vector<std::pair<pid_t, std::string>>& Openers() {
  static std::vector<std::pair<pid_t, std::string>> openers;
  return openers;
}
}  // namespace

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

std::string Device::dataFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  const fs::path folder = (program.parent_path() / ROADVANE_DATA_FROM_PROGRAM).lexically_normal();
  return fs::is_directory(folder, ec) ? folder.string() : "";
}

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
  // The opener may take its time (a browser starting, a slow desktop): the game goes on, and the
  // opener is reaped once it has ended.
  Openers().emplace_back(pid, url);
  return true;
}

void Device::ReapOpeners() {
  auto& openers = Openers();
  for (auto it = openers.begin(); it != openers.end();) {
    int status = 0;
    const pid_t ended = waitpid(it->first, &status, WNOHANG);
    if (ended == 0) {
      ++it;
      continue;
    }
    if (ended != it->first || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      log::Warning("the desktop could not open " + it->second);
    it = openers.erase(it);
  }
}

}  // namespace rv
