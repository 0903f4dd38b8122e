#include "ui/SpritePixels.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Image.h"

namespace rv {

namespace {

constexpr int kSamplesPerSide = 4;

// Within the unit square with corners rounded by `r` (0..0.5).
bool InRoundedSquare(Vec2 p, float r) {
  const float cx = std::clamp(p.x, r, 1.0f - r);
  const float cy = std::clamp(p.y, r, 1.0f - r);
  const float dx = p.x - cx, dy = p.y - cy;
  return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && dx * dx + dy * dy <= r * r;
}

// Within a convex polygon of either winding: on one side of every edge.
bool InConvex(Vec2 p, const std::vector<Vec2>& points) {
  bool left = false, right = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    left = left || cross > 0.0f;
    right = right || cross < 0.0f;
  }
  return points.size() >= 3 && !(left && right);
}

// The straight colour `c` over the premultiplied `under`, premultiplied.
Color Over(const Color& under, const Color& c) { return Color(Vec3(c) * c.a, c.a) + under * (1.0f - c.a); }

// The premultiplied colour of the sprite at `p`.
Color Sample(const Sprite& sprite, Vec2 p) {
  Color out(0.0f);
  if (!InRoundedSquare(p, sprite.rounding)) return out;
  out = Over(out, sprite.fill);
  for (const Sprite::Shape& shape : sprite.shapes)
    if (InConvex(p, shape.points)) out = Over(out, shape.color);
  return out;
}

unsigned char Byte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<unsigned char> SpritePixels(const Sprite& sprite, int side) {
  std::vector<unsigned char> pixels;
  pixels.reserve(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
  const float step = 1.0f / static_cast<float>(side * kSamplesPerSide);
  constexpr float kSamples = kSamplesPerSide * kSamplesPerSide;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      Color sum(0.0f);
      for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          const Vec2 p{(static_cast<float>(x * kSamplesPerSide + sx) + 0.5f) * step,
                       (static_cast<float>(y * kSamplesPerSide + sy) + 0.5f) * step};
          sum += Sample(sprite, p);
        }
      }
      const float a = sum.a / kSamples;
      const Vec3 straight = sum.a > 0.0f ? Vec3(sum) / sum.a : Vec3(0.0f);
      for (float v : {straight.r, straight.g, straight.b, a}) pixels.push_back(Byte(v));
    }
  }
  return pixels;
}

}  // namespace rv
