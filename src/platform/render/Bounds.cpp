#include "platform/render/Bounds.h"

#include <cmath>

namespace rv {

bool Bounds::Contains(const Vec3& p) const {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

float Bounds::DistanceTo(const Vec3& p) const { return glm::length(p - glm::clamp(p, min, max)); }

Bounds Bounds::Of(const std::vector<Vec3>& points) {
  if (points.empty()) return {};
  Bounds b{points[0], points[0]};
  for (const Vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

Bounds Bounds::Transformed(const Mat4& m) const {
  // The new half-size is the absolute matrix applied to the old one (each axis contributes its
  // largest reach), which is exact for boxes and cheaper than eight corners.
  const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
  const Vec3 e = extents();
  Vec3 half(0.0f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) half[row] += std::fabs(m[col][row]) * e[col];
  return {c - half, c + half};
}

}  // namespace rv
