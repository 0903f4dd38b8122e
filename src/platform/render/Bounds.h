#pragma once
// An axis-aligned box, the volume a mesh or renderer is culled by.
#include <vector>

#include "platform/core/Math.h"

namespace rv {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(const Vec3& p) const;
  // How far `p` lies from the box; 0 inside it.
  float DistanceTo(const Vec3& p) const;
  // The smallest box holding every point; a zero box at the origin when there are none.
  static Bounds Of(const std::vector<Vec3>& points);
  // The axis-aligned box around this box after `m` (rotation, scale and translation).
  Bounds Transformed(const Mat4& m) const;
};

}  // namespace rv
