/*
 * Checks a picture's buffer against its dimensions and has stb_image_write save it, logging either
 * failure.
 */
#include "platform/Png.h"

#include <stb_image_write.h>

#include "platform/Log.h"

namespace rv {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The cast makes the product size_t, not int; a 2x2 picture needs exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    log::Error("cannot write " + path + ": the picture is not " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log::Error("cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace rv
