#pragma once
// What a road piece looks like: its asphalt, lane markings, kerbs, guard rails, the ground beside it
// and the scenery. Everything is laid on the piece's own surface mesh (the one its collider uses),
// so the picture and the ground the wheels feel are the same. The meshes are made once per piece
// template and shared by every copy of it; the materials come from the level's look, so a run of
// equal pieces is drawn in one go.
#include <memory>
#include <vector>

#include "content/road/RoadPieces.h"
#include "platform/render/Mesh.h"

namespace rv {
class GameObject;
class Scene;
}  // namespace rv

namespace rv::content {

// The surface mesh read as rows across the road, from its backward seam to its forward one.
class SurfaceRows {
 public:
  explicit SurfaceRows(const MeshData& surface);

  int count() const { return static_cast<int>(left_.size()); }
  float halfWidth() const { return halfWidth_; }      // m, centre line to either edge of the surface
  float length() const { return along_.back(); }      // m along the centre line
  float along(int row) const { return along_[row]; }  // m from the backward seam
  // The point `offset` metres right of the centre line (negative: left) on a row, or at `distance`
  // metres along the centre line between rows; it lies on the surface's own triangles.
  Vec3 At(int row, float offset) const;
  Vec3 At(float distance, float offset) const;
  // The point `beyond` metres past the surface's edge on `side` (-1 left, +1 right), where the row
  // at `distance` would go on straight across the road's heading.
  Vec3 Beyond(float distance, float side, float beyond) const;

 private:
  std::vector<Vec3> left_, right_;
  std::vector<float> along_;
  float halfWidth_ = 0.0f;
};

class RoadVisuals {
 public:
  RoadVisuals(RoadPieceKind kind, int lanes, const MeshData& surface);

  // Puts the visuals on the piece's surface object, in the materials of the scene's LevelLook. A
  // scene without a look (a test of the road alone) gets none.
  void Dress(Scene& scene, GameObject& surface) const;

  const Mesh& asphalt() const { return *asphalt_; }
  const Mesh& markings() const { return *markings_; }
  const Mesh& ground() const { return *ground_; }

 private:
  std::shared_ptr<Mesh> asphalt_, markings_, roadside_, ground_, farGround_;
  std::shared_ptr<Mesh> firs_, crowns_, trunks_, forest_, hills_;
};

// A flat band on the surface between two offsets across the road and two distances along it,
// `lift` metres above the surface, added to `out` (vertices, normals, uvs in metres, triangles).
void AddBand(const SurfaceRows& rows, float leftOffset, float rightOffset, float from, float to, float lift,
             MeshData& out);
std::shared_ptr<Mesh> ToMesh(const MeshData& data);

}  // namespace rv::content
