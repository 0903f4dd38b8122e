#pragma once
// The files the game ships with (its fonts), read whole through SDL's file functions: from the
// disk on the desktop, and from the package's assets on a phone, where a path relative to the
// assets folder names one.
#include <optional>
#include <string>
#include <vector>

namespace rv {

// The file's bytes; empty when it cannot be opened or read whole (`error` says why).
std::optional<std::vector<unsigned char>> ReadAssetFile(const std::string& path, std::string& error);

}  // namespace rv
