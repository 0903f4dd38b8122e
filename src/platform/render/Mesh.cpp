/*
 * Holds the vertex arrays and triangle indices of a mesh and keeps its box in step with the
 * positions. Each setter replaces one whole array and then calls Changed to mark the mesh as
 * altered. Array lengths may disagree while a mesh is being rebuilt; Validate checks them on
 * request.
 */
#include "platform/render/Mesh.h"

namespace rv {

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  Changed();
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  // Refitted here because culling uses this box; stale bounds could hide a visible mesh.
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetTangents(std::vector<Vec4> tangents) {
  tangents_ = std::move(tangents);
  Changed();
}

void Mesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  triangles_ = std::move(triangles);
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> normals(vertices_.size(), Vec3(0.0f));
  // Checked first because the loop indexes both arrays without tests of its own.
  if (Validate().empty()) {
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
      // Clockwise front faces in a left-handed frame: (b - a) × (c - a) points out of the front.
      const Vec3 n = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product's length is twice the triangle's area, so adding it unnormalised gives a
      // 2 m² face twice the pull of a 1 m² one.
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  }
  for (Vec3& n : normals) n = normalise(n);
  SetNormals(std::move(normals));
}

std::string Mesh::Validate() const {
  const size_t n = vertices_.size();
  // Zero counts as absent, which is allowed for each optional array.
  auto sized = [n](size_t count) { return count == 0 || count == n; };
  if (!sized(normals_.size())) return "normals do not match the vertex count";
  if (!sized(tangents_.size())) return "tangents do not match the vertex count";
  if (!sized(uv_.size())) return "texture coordinates do not match the vertex count";
  if (!sized(colors_.size())) return "colours do not match the vertex count";
  if (triangles_.size() % 3 != 0) return "the triangle index count is not a multiple of three";
  for (uint32_t index : triangles_)
    if (index >= n) return "a triangle index is out of range";
  return {};
}

}  // namespace rv
