#include "platform/device/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace rv {

bool SaveBackBufferPng(const std::string& path, int width, int height, std::string& error) {
  constexpr int kChannels = 3;  // the back buffer's alpha means nothing on screen
  const size_t stride = static_cast<size_t>(width) * kChannels;
  std::vector<unsigned char> pixels(stride * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

  // OpenGL's rows start at the bottom; a PNG's at the top.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    auto* a = pixels.data() + static_cast<size_t>(top) * stride;
    std::swap_ranges(a, a + stride, pixels.data() + static_cast<size_t>(bottom) * stride);
  }

  if (!stbi_write_png(path.c_str(), width, height, kChannels, pixels.data(), static_cast<int>(stride))) {
    error = "could not write the screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace rv
