#pragma once
// Writes pictures as PNG files (screenshots for visual checks).
#include <cstdint>
#include <string>
#include <vector>

namespace rv {

// `rgba` holds width × height pixels of 4 bytes, the top row first. False, after a log line, when
// the file cannot be written or the sizes do not match.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace rv
