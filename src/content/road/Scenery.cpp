#include "content/road/Scenery.h"

#include <cmath>
#include <vector>

#include "content/road/RoadVisuals.h"
#include "platform/core/Random.h"
#include "platform/render/MeshShapes.h"

namespace rv::content {

namespace {

constexpr int kNearTreesPerSide = 11;
constexpr float kNearTreesFrom = 4.0f;     // m beyond the edge of the surface
constexpr float kNearTreesSpread = 40.0f;  // m
constexpr int kForestPerSide = 7;          // larger firs further off
constexpr float kForestFrom = 55.0f;       // m
constexpr float kForestSpread = 55.0f;     // m
constexpr float kFirShare = 0.55f;         // of the near trees
constexpr int kPolesPerSide = 2;
constexpr float kPoleFrom = 2.0f;        // m beyond the edge of the surface
constexpr float kPoleHeight = 8.0f;      // m
constexpr float kPoleRadius = 0.12f;     // m
constexpr float kCrossbarLength = 1.6f;  // m
constexpr int kHillsPerSide = 2;
constexpr float kHillsFrom = 125.0f;   // m beyond the edge, past the ground strip
constexpr float kHillsSpread = 90.0f;  // m
// Trees stand one to a stretch of road, within this middle share of it, so neighbours never grow
// into each other.
constexpr float kSlotJitter = 0.6f;
constexpr int kTreeSegments = 6;  // around a trunk or a crown: trees are seen from afar
constexpr int kHillSegments = 12;

// A cone standing on the origin, open at the bottom, with smooth side normals.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  std::vector<Vec3> v, n;
  std::vector<uint32_t> t;
  const float slope = radius / height;
  auto normal = [&](float a) { return normalise(Vec3(std::cos(a), slope, std::sin(a))); };
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const uint32_t base = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {Vec3(radius * std::cos(a0), 0.0f, radius * std::sin(a0)), Vec3(0.0f, height, 0.0f),
                       Vec3(radius * std::cos(a1), 0.0f, radius * std::sin(a1))});
    n.insert(n.end(), {normal(a0), normal((a0 + a1) / 2), normal(a1)});
    t.insert(t.end(), {base, base + 1, base + 2});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

Mat4 Place(const Vec3& at, float scale, float yawDegrees = 0.0f) {
  return glm::scale(glm::rotate(glm::translate(Mat4(1.0f), at), yawDegrees * kDegToRad, kUp), Vec3(scale));
}

// Metres along the road of the `k`th of `count` trees.
float Slot(int k, int count, float length, Random& rng) {
  return (k + (1.0f - kSlotJitter) / 2 + kSlotJitter * rng.Value()) * length / count;
}

struct Parts {
  shapes::MeshBuilder firs, crowns, trunks, forest, hills;
};

// Two cones on a trunk; far off, where the trunk is hidden among the others, the cones alone.
void Fir(Parts& p, const Mat4& at, bool far) {
  static const auto trunk = shapes::Cylinder(0.15f, 1.6f, kTreeSegments);
  static const auto lower = Cone(1.7f, 3.6f, kTreeSegments);
  static const auto upper = Cone(1.15f, 2.9f, kTreeSegments);
  shapes::MeshBuilder& crown = far ? p.forest : p.firs;
  if (!far) p.trunks.Add(*trunk, at * glm::translate(Mat4(1.0f), Vec3(0.0f, 0.8f, 0.0f)));
  crown.Add(*lower, at * glm::translate(Mat4(1.0f), Vec3(0.0f, 1.0f, 0.0f)));
  crown.Add(*upper, at * glm::translate(Mat4(1.0f), Vec3(0.0f, 3.1f, 0.0f)));
}

void LeafyTree(Parts& p, const Mat4& at) {
  static const auto trunk = shapes::Cylinder(0.17f, 3.0f, kTreeSegments);
  static const auto crown = shapes::Sphere(1.9f, kTreeSegments + 1, 4);
  p.trunks.Add(*trunk, at * glm::translate(Mat4(1.0f), Vec3(0.0f, 1.5f, 0.0f)));
  p.crowns.Add(*crown,
               at * glm::scale(glm::translate(Mat4(1.0f), Vec3(0.0f, 3.9f, 0.0f)), Vec3(1.0f, 1.2f, 1.0f)));
}

void Pole(Parts& p, const Mat4& at) {
  static const auto pole = shapes::Cylinder(kPoleRadius, kPoleHeight, kTreeSegments);
  static const auto crossbar = shapes::Box(Vec3(kCrossbarLength, 0.12f, 0.12f));
  p.trunks.Add(*pole, at * glm::translate(Mat4(1.0f), Vec3(0.0f, kPoleHeight / 2, 0.0f)));
  p.trunks.Add(*crossbar, at * glm::translate(Mat4(1.0f), Vec3(0.0f, kPoleHeight - 0.5f, 0.0f)));
}

void Hill(Parts& p, const Vec3& at, Random& rng) {
  static const auto dome = shapes::Sphere(1.0f, kHillSegments, kHillSegments / 2);
  const Vec3 size(rng.Range(45.0f, 90.0f), rng.Range(14.0f, 34.0f), rng.Range(40.0f, 75.0f));
  // Most of the dome sits below the ground, so the hill rises gently.
  p.hills.Add(*dome, glm::scale(glm::translate(Mat4(1.0f), at - Vec3(0.0f, 0.35f * size.y, 0.0f)), size));
}

}  // namespace

SceneryMeshes BuildScenery(const SurfaceRows& rows, uint32_t seed) {
  Random rng(seed);
  Parts p;
  const float length = rows.length();
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 0; k < kNearTreesPerSide; ++k) {
      const float along = Slot(k, kNearTreesPerSide, length, rng);
      const float beyond = kNearTreesFrom + kNearTreesSpread * rng.Value() * rng.Value();
      const Mat4 at =
          Place(rows.Beyond(along, side, beyond), rng.Range(0.75f, 1.35f), rng.Range(0.0f, 360.0f));
      if (rng.Value() < kFirShare)
        Fir(p, at, false);
      else
        LeafyTree(p, at);
    }
    for (int k = 0; k < kForestPerSide; ++k) {
      const float along = Slot(k, kForestPerSide, length, rng);
      const float beyond = kForestFrom + kForestSpread * rng.Value();
      Fir(p, Place(rows.Beyond(along, side, beyond), rng.Range(1.4f, 2.2f), rng.Range(0.0f, 360.0f)), true);
    }
    for (int k = 0; k < kPolesPerSide; ++k)
      Pole(p, Place(rows.Beyond((k + 0.5f) * length / kPolesPerSide, side, kPoleFrom), 1.0f));
    for (int k = 0; k < kHillsPerSide; ++k) {
      const float along = (k + rng.Value()) * length / kHillsPerSide;
      Hill(p, rows.Beyond(along, side, kHillsFrom + kHillsSpread * rng.Value()), rng);
    }
  }
  return {p.firs.Build(), p.crowns.Build(), p.trunks.Build(), p.forest.Build(), p.hills.Build()};
}

}  // namespace rv::content
