#include "platform/device/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rv {

namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// The whole of `bytes` in the file at `path`, or the system's reason why not. A full disk often
// shows only when the buffered bytes are flushed at the close, so the close is checked too.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  reason = std::strerror(written ? errno : writeErrno);
  return false;
}

}  // namespace

bool SaveBackBufferPng(const std::string& path, int width, int height, std::string& error) {
  constexpr int kChannels = 3;  // the back buffer's alpha means nothing on screen
  const size_t stride = static_cast<size_t>(width) * kChannels;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // RGBA is the one layout OpenGL ES promises to read back; the alpha is dropped here.
  std::vector<unsigned char> pixels(count * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < count; ++i) std::copy_n(&pixels[i * 4], kChannels, &pixels[i * kChannels]);
  pixels.resize(count * kChannels);

  // OpenGL's rows start at the bottom; a PNG's at the top.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    auto* a = pixels.data() + static_cast<size_t>(top) * stride;
    std::swap_ranges(a, a + stride, pixels.data() + static_cast<size_t>(bottom) * stride);
  }

  std::vector<unsigned char> png;
  std::string reason = "the image could not be encoded";
  if (stbi_write_png_to_func(AppendBytes, &png, width, height, kChannels, pixels.data(),
                             static_cast<int>(stride)) &&
      WriteWhole(path, png, reason))
    return true;
  error = "could not write the screenshot " + path + ": " + reason;
  return false;
}

}  // namespace rv
