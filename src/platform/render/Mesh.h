#pragma once
// Triangles built from vertex arrays: positions, normals, tangents, texture coordinates and vertex
// colours, with triangle indices. Front faces wind clockwise as seen from their front, the usual
// order in this left-handed frame. A mesh is plain data; the renderer uploads it again whenever it
// changes, so dynamic meshes (skid marks) are simply rebuilt with Clear and the setters.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/RenderAsset.h"

namespace rv {

class Mesh : public RenderAsset {
 public:
  std::string name;

  // Removes every vertex array and the triangles.
  void Clear();
  void SetVertices(std::vector<Vec3> vertices);  // also refits the bounds
  void SetNormals(std::vector<Vec3> normals);
  void SetTangents(std::vector<Vec4> tangents);  // xyz the direction of +u, w ±1 for the bitangent
  void SetUV(std::vector<Vec2> uv);
  void SetColors(std::vector<Color> colors);
  void SetTriangles(std::vector<uint32_t> triangles);  // three indices per triangle

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec4>& tangents() const { return tangents_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  // Local-space box around the vertices.
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds() { bounds_ = Bounds::Of(vertices_); }
  // Smooth normals from the triangles, each face weighted by its area.
  void RecalculateNormals();

  // Empty when the mesh can be drawn: every vertex array is empty or as long as the positions, the
  // index count is a multiple of three and every index names a vertex. Otherwise what is wrong.
  std::string Validate() const;

  // Hint that the mesh changes often, so the GPU copy is kept in memory meant for rewriting.
  void MarkDynamic() { dynamic_ = true; }
  bool dynamic() const { return dynamic_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec4> tangents_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  bool dynamic_ = false;
};

}  // namespace rv
