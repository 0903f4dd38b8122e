#include "content/TestTrack.h"

#include <cstdint>
#include <vector>

#include "content/PlayerCar.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace rv::content {

namespace {

constexpr float kHalfWidth = 20.0f;   // m
constexpr float kBehindStart = 200.0f;  // m of ground behind the car
constexpr float kLength = 4000.0f;    // m
constexpr float kCell = 20.0f;        // m; the strip is a grid of cells rather than two vast triangles

// Rows of two vertices across the strip, one row every cell along it.
MeshCollider* Ground(Scene& s) {
  const int rows = static_cast<int>(kLength / kCell) + 1;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  for (int r = 0; r < rows; ++r) {
    const float z = -kBehindStart + static_cast<float>(r) * kCell;
    vertices.emplace_back(-kHalfWidth, 0.0f, z);
    vertices.emplace_back(kHalfWidth, 0.0f, z);
  }
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r) {
    const uint32_t left = 2 * r, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
    // Wound so that (b - a) x (c - a) points up.
    indices.insert(indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
  }
  auto* mesh = s.CreateObject("Ground")->AddComponent<MeshCollider>();
  mesh->SetMesh(std::move(vertices), std::move(indices));
  return mesh;
}

}  // namespace

void BuildTestTrack(Scene& scene) {
  Ground(scene);
  scene.Instantiate(PlayerCar(), Vec3(0.0f), kIdentity);
}

}  // namespace rv::content
