#pragma once
// The cheap scenery beside a road piece: firs and broad-leaved trees, wooden poles along the road and
// hills far off. Each kind is merged into one mesh per piece template, so a piece draws it in one go
// and equal pieces share it.
#include <cstdint>
#include <memory>

#include "platform/render/Mesh.h"

namespace rv::content {

class SurfaceRows;

struct SceneryMeshes {
  std::shared_ptr<Mesh> firs;    // conifer crowns near the road
  std::shared_ptr<Mesh> crowns;  // broad-leaved crowns
  std::shared_ptr<Mesh> trunks;  // tree trunks and poles
  std::shared_ptr<Mesh> forest;  // conifers further off: too far for their shadows to be seen
  std::shared_ptr<Mesh> hills;
};

// The same `seed` lays the same scenery; it is set out on the ground beside `rows`.
SceneryMeshes BuildScenery(const SurfaceRows& rows, uint32_t seed);

}  // namespace rv::content
