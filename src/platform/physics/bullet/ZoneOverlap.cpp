#include "ZoneOverlap.h"

#include <algorithm>
#include <cmath>

namespace rv {

namespace {

constexpr btScalar kParallel = btScalar(1e-8);  // squared length below which a cross-product axis is void

// The gap between the box (centred at the origin of its own frame) and one triangle in that frame.
struct TriangleGaps : btTriangleCallback {
  TriangleGaps(const btVector3& halfExtents, const btTransform& meshToBox)
      : half(halfExtents), toBox(meshToBox) {}

  void processTriangle(btVector3* triangle, int, int) override {
    const btVector3 v[3] = {toBox(triangle[0]), toBox(triangle[1]), toBox(triangle[2])};
    const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    float gap = -SIMD_INFINITY;
    for (int i = 0; i < 3; ++i) {
      btVector3 face(0, 0, 0);
      face[i] = 1;
      gap = std::max(gap, GapAlong(face, v));
      for (const btVector3& e : edges) gap = std::max(gap, GapAlong(face.cross(e), v));
    }
    gap = std::max(gap, GapAlong(edges[0].cross(edges[1]), v));
    nearest = std::min(nearest, gap);
  }

  // How far apart the two lie along `axis`, or -infinity for an axis of no length.
  float GapAlong(const btVector3& axis, const btVector3 (&v)[3]) const {
    const btScalar length2 = axis.length2();
    if (length2 < kParallel) return -SIMD_INFINITY;
    const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    const btScalar radius =
        half.x() * std::fabs(axis.x()) + half.y() * std::fabs(axis.y()) + half.z() * std::fabs(axis.z());
    const btScalar apart = std::max(std::min({p0, p1, p2}) - radius, -radius - std::max({p0, p1, p2}));
    return static_cast<float>(apart / std::sqrt(length2));
  }

  btVector3 half;
  btTransform toBox;
  float nearest = SIMD_INFINITY;
};

}  // namespace

float ZoneGap(const btBoxShape& box, const btTransform& boxWorld, const btConcaveShape& mesh,
              const btTransform& meshWorld, float reach) {
  const btTransform boxInMesh = meshWorld.inverseTimes(boxWorld);
  btVector3 lo, hi;
  box.getAabb(boxInMesh, lo, hi);
  const btVector3 margin(reach, reach, reach);
  TriangleGaps gaps(box.getHalfExtentsWithMargin(), boxInMesh.inverse());
  mesh.processAllTriangles(&gaps, lo - margin, hi + margin);
  return gaps.nearest;
}

}  // namespace rv
