#include "ui/ColorPalette.h"

#include <cmath>

#include "platform/render/Texture.h"

namespace rv {

namespace {

constexpr int kSize = 48;              // px each way: the picture is smoothed between pixels
constexpr float kPalestShare = 0.85f;  // of the way to white at the top row
constexpr float kDarkestShare = 0.9f;  // of the way to black at the bottom row

// Fully saturated colour of `hue` (0..1 around the colour circle).
Vec3 Hue(float hue) {
  const Vec3 k(0.0f, 2.0f / 3.0f, 1.0f / 3.0f);
  const Vec3 p = glm::abs(glm::fract(Vec3(hue) + k) * 6.0f - 3.0f);
  return glm::clamp(p - 1.0f, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<Texture2D> ColorPalette() {
  auto t = std::make_shared<Texture2D>(kSize, kSize);
  t->Generate([](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kSize;
    const float v = (static_cast<float>(y) + 0.5f) / kSize;
    const Vec3 pure = Hue(u);
    const float up = v - 0.5f;  // -0.5 at the bottom row, 0.5 at the top
    const Vec3 c = up >= 0.0f ? glm::mix(pure, Vec3(1.0f), up * 2.0f * kPalestShare)
                              : glm::mix(pure, Vec3(0.0f), -up * 2.0f * kDarkestShare);
    return Color(c, 1.0f);
  });
  return t;
}

}  // namespace rv
