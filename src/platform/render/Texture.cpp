/*
 * Keeps pictures as RGBA bytes and converts to and from float colours on access. Store neither
 * checks bounds nor marks a change, so its callers must do both. Reads clamp to the border
 * instead, and bilinear sampling relies on that at the edges.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rv {

namespace {
int AtLeastOne(int size) {
  if (size >= 1) return size;
  log::Warning("texture size " + std::to_string(size) + " is below 1; using 1");
  return 1;
}
// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5, then 128, where truncation alone gives
// 127.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(clamp01(channel) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height) : width_(AtLeastOne(width)), height_(AtLeastOne(height)) {}

Texture2D::Texture2D(int width, int height, const Color& fill) : Texture(width, height) {
  // Sized from the accessors because the arguments may be below 1; the base class holds the
  // corrected size.
  pixels_.resize(static_cast<size_t>(this->width()) * this->height() * 4);
  Generate([&](int, int) { return fill; });
}

std::shared_ptr<Texture2D> Texture2D::Solid(const Color& color) {
  return std::make_shared<Texture2D>(1, 1, color);
}

void Texture2D::Store(int x, int y, const Color& color) {
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width() + x) * 4];
  for (int i = 0; i < 4; ++i) p[i] = ToByte(color[i]);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  Store(x, y, color);
  Changed();
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width() + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres sit half a pixel in from the edges.
  const float x = u * static_cast<float>(width()) - 0.5f;
  const float y = v * static_cast<float>(height()) - 0.5f;
  const float x0 = std::floor(x), y0 = std::floor(y);
  const float fx = std::clamp(x - x0, 0.0f, 1.0f), fy = std::clamp(y - y0, 0.0f, 1.0f);
  // Clamped before the cast so a far-off coordinate still fits an int; -1 and the width both read
  // the edge pixel. In a picture 4 wide, u = 0.5 gives x = 1.5, an equal mix of columns 1 and 2.
  const int ix = static_cast<int>(std::clamp(x0, -1.0f, static_cast<float>(width())));
  const int iy = static_cast<int>(std::clamp(y0, -1.0f, static_cast<float>(height())));
  const Color bottom = glm::mix(GetPixel(ix, iy), GetPixel(ix + 1, iy), fx);
  const Color top = glm::mix(GetPixel(ix, iy + 1), GetPixel(ix + 1, iy + 1), fx);
  return glm::mix(bottom, top, fy);
}

}  // namespace rv
