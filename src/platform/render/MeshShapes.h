#pragma once
// Procedural meshes for scene content: boxes, cylinders and wheels, planes, spheres, ground strips
// along a path, extruded outlines, and a builder that merges many parts into one mesh (one draw
// instead of dozens). Every shape has normals and texture coordinates and winds clockwise.
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace rv::shapes {

enum class Axis { X, Y, Z };

// A box of `size` (m) around `center`; each face maps the whole texture.
std::shared_ptr<Mesh> Box(const Vec3& size, const Vec3& center = Vec3(0.0f));
// A closed cylinder along `axis` through the origin. A wheel is Cylinder(r, width, n, Axis::X).
std::shared_ptr<Mesh> Cylinder(float radius, float length, int segments, Axis axis = Axis::Y);
// A flat rectangle in the xz plane facing +y, centred on the origin, cut into cells; uv spans 0..1.
std::shared_ptr<Mesh> Plane(float width, float length, int cellsX = 1, int cellsZ = 1);
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings);
// A strip of `width` (m) facing `up` that follows `path`: u runs 0..1 from its left edge to its
// right, v is the distance along the path divided by `metresPerV` (road markings, kerbs, asphalt).
std::shared_ptr<Mesh> Strip(const std::vector<Vec3>& path, float width, float metresPerV = 1.0f,
                            const Vec3& up = kUp);
// A convex outline in the side (z, y) plane extruded `width` (m) along x, centred on x = 0: car
// bodies, cabins, ramps. The outline may wind either way.
std::shared_ptr<Mesh> Prism(const std::vector<Vec2>& outlineZY, float width);

// Merges meshes into one; vertex colours carry each part's tint, so one material serves them all.
class MeshBuilder {
 public:
  // Appends `mesh` placed by `transform`, its vertex colours (white where it has none) times `tint`.
  void Add(const Mesh& mesh, const Mat4& transform = Mat4(1.0f), const Color& tint = kWhite);
  bool empty() const { return vertices_.empty(); }
  std::shared_ptr<Mesh> Build() const;

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
};

}  // namespace rv::shapes
