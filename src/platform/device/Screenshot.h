#pragma once
// Saving what the window shows, for visual checks.
#include <string>

namespace rv {

// Writes the back buffer of the current OpenGL context, `width` × `height` pixels, to `path` as an
// RGB PNG, top row first. False, with the reason in `error`, when the file cannot be written.
bool SaveBackBufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace rv
