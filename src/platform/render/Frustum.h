#pragma once
// The six planes of a camera's view volume, for culling boxes.
#include <array>

#include "platform/render/Bounds.h"

namespace rv {

class Frustum {
 public:
  // From a clip-space matrix (projection × view) of OpenGL's conventions.
  static Frustum FromMatrix(const Mat4& viewProjection);
  // False only when the box is wholly outside one plane (boxes near a corner may pass).
  bool Intersects(const Bounds& box) const;
  bool IntersectsSphere(const Vec3& center, float radius) const;

 private:
  std::array<Vec4, 6> planes_{};  // xyz inward normal, w offset: inside when dot(n, p) + w >= 0
};

}  // namespace rv
