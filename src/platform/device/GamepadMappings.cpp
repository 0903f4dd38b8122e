#include "platform/device/GamepadMappings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "platform/core/Log.h"

namespace rv {

namespace {

// The community's file is some 600 kB; anything far larger is not one.
constexpr Sint64 kMaxBytes = 16 * 1024 * 1024;
constexpr const char* kPlatformField = "platform:";
constexpr size_t kGuidDigits = 32;  // a mapping line begins with the pad's GUID in hex

bool StartsWithGuid(const std::string& line) {
  if (line.size() <= kGuidDigits || line[kGuidDigits] != ',') return false;
  return std::all_of(line.begin(), line.begin() + kGuidDigits,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The whole file, or empty with why not in `error`.
bool ReadAll(const std::string& path, std::string& text, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = SDL_GetError();
    return false;
  }
  const Sint64 size = SDL_RWsize(file);
  bool read = size >= 0 && size <= kMaxBytes;
  if (!read) error = size < 0 ? SDL_GetError() : "it is larger than any mappings file";
  if (read) {
    text.resize(static_cast<size_t>(size));
    read = size == 0 || SDL_RWread(file, text.data(), static_cast<size_t>(size), 1) == 1;
    if (!read) error = SDL_GetError();
  }
  SDL_RWclose(file);
  return read;
}

// The platform a mapping line is for; empty when it names none.
std::string PlatformOf(const std::string& line) {
  const size_t at = line.find(kPlatformField);
  if (at == std::string::npos) return "";
  const size_t from = at + std::string(kPlatformField).size();
  return line.substr(from, line.find(',', from) - from);
}

}  // namespace

int AddGamepadMappings(const std::string& path) {
  std::error_code ec;
  // Most players have no such file: SDL's own mappings, and nothing to say.
  if (!std::filesystem::exists(path, ec)) return 0;
  std::string text;
  std::string error;
  if (!ReadAll(path, text, error)) {
    log::Warning("gamepad mappings: " + path + " cannot be read (" + error + "); SDL's own mappings only");
    return 0;
  }
  int added = 0;
  int damaged = 0;
  int firstDamaged = 0;
  int number = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string platform = PlatformOf(line);
    if (!platform.empty() && platform != SDL_GetPlatform()) continue;
    // SDL answers 1 for a new mapping and 0 for one that replaces its own.
    if (!platform.empty() && StartsWithGuid(line) && SDL_GameControllerAddMapping(line.c_str()) >= 0) {
      ++added;
      continue;
    }
    if (damaged++ == 0) firstDamaged = number;
  }
  const std::string said = "gamepad mappings: " + std::to_string(added) + " added from " + path;
  if (damaged == 0)
    log::Info(said);
  else
    log::Warning(said + "; " + std::to_string(damaged) + " damaged lines skipped (the first is line " +
                 std::to_string(firstDamaged) + "), SDL's own mappings stand for them");
  return added;
}

}  // namespace rv
