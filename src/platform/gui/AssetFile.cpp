#include "platform/gui/AssetFile.h"

#include <SDL_rwops.h>

#include <memory>
#include <string>

namespace rv {

namespace {
// Far above any file the game ships; a folder opened as a file claims a size past all memory.
constexpr Sint64 kMaxAssetBytes = Sint64{64} << 20;
}  // namespace

std::optional<std::vector<unsigned char>> ReadAssetFile(const std::string& path, std::string& error) {
  const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
  if (!file) {
    error = SDL_GetError();
    return std::nullopt;
  }
  const Sint64 size = SDL_RWsize(file.get());
  if (size < 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  if (size > kMaxAssetBytes) {
    error = "not a file the game ships (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  if (!bytes.empty() && SDL_RWread(file.get(), bytes.data(), bytes.size(), 1) != 1) {
    error = "could not read it whole: " + std::string(SDL_GetError());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace rv
