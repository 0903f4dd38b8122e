/*
 * Extracts six planes from a clip matrix and tests boxes and spheres against them, rejecting a
 * shape as soon as one plane has it wholly outside.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace rv {

Frustum Frustum::FromMatrix(const Mat4& m) {
  // Each plane is a sum or difference of the matrix rows (Gribb and Hartmann).
  const Mat4 t = glm::transpose(m);
  Frustum f;
  // Clip space keeps -w <= x <= w, so row 3 plus row 0 is the left plane; y and z follow alike.
  f.planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Unit normals make plane distances comparable with a sphere's radius.
  for (Vec4& p : f.planes_) p /= glm::length(Vec3(p));
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vec3 c = box.center();
  const Vec3 e = box.extents();
  for (const Vec4& p : planes_) {
    // The box's half-size along the normal: extents (1, 2, 3) against normal (0, 1, 0) reach 2.
    const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
    if (glm::dot(Vec3(p), c) + p.w + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::IntersectsSphere(const Vec3& center, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
  return true;
}

}  // namespace rv
