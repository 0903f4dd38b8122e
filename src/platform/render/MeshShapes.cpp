#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace rv::shapes {

namespace {

// Collects quads and triangles, each wound clockwise as seen from its front.
struct Parts {
  std::vector<Vec3> v;
  std::vector<Vec3> n;
  std::vector<Vec2> uv;
  std::vector<uint32_t> tri;

  uint32_t Vertex(const Vec3& p, const Vec3& normal, const Vec2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Corners as seen from the front: bottom left, top left, top right, bottom right.
  void Quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
    tri.insert(tri.end(), {bl, tl, tr, bl, tr, br});
  }
  std::shared_ptr<Mesh> Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(tri));
    return mesh;
  }
};

// A rotation taking +y to the axis.
Quat FromY(Axis axis) {
  switch (axis) {
    case Axis::X:
      return AngleAxis(-90.0f, kForward);
    case Axis::Z:
      return AngleAxis(90.0f, kRight);
    case Axis::Y:
      break;
  }
  return kIdentity;
}

// A grid of (columns + 1) × (rows + 1) vertices from `at(i, j)`, with quads between them; `at`
// gives position and normal, and the quads face the way the columns run right and rows run up.
template <class F>
void Grid(Parts& parts, int columns, int rows, F&& at) {
  const uint32_t first = static_cast<uint32_t>(parts.v.size());
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      const Vec2 t(static_cast<float>(i) / columns, static_cast<float>(j) / rows);
      const auto [p, normal] = at(i, j);
      parts.Vertex(p, normal, t);
    }
  const auto index = [&](int i, int j) { return first + static_cast<uint32_t>(j * (columns + 1) + i); };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      parts.Quad(index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j));
}

struct PointNormal {
  Vec3 p;
  Vec3 n;
};

}  // namespace

std::shared_ptr<Mesh> Box(const Vec3& size, const Vec3& center) {
  Parts parts;
  const Vec3 half = size * 0.5f;
  // Each face: its outward normal and the direction that is "up" when looking at it.
  const std::pair<Vec3, Vec3> faces[] = {{kRight, kUp},     {-kRight, kUp},  {kUp, kForward},
                                         {-kUp, -kForward}, {kForward, kUp}, {-kForward, kUp}};
  for (const auto& face : faces) {
    // Named copies, not structured bindings: clang before 16 cannot capture those in a lambda.
    const Vec3 n = face.first, v = face.second;
    const Vec3 u = Cross(n, v);  // right, seen from the front
    auto corner = [&](float a, float b) { return center + (n + u * a + v * b) * half; };
    const uint32_t bl = parts.Vertex(corner(-1, -1), n, {0, 0});
    const uint32_t tl = parts.Vertex(corner(-1, 1), n, {0, 1});
    const uint32_t tr = parts.Vertex(corner(1, 1), n, {1, 1});
    const uint32_t br = parts.Vertex(corner(1, -1), n, {1, 0});
    parts.Quad(bl, tl, tr, br);
  }
  return parts.Finish();
}

std::shared_ptr<Mesh> Cylinder(float radius, float length, int segments, Axis axis) {
  segments = std::max(3, segments);
  const Quat turn = FromY(axis);
  const float half = length * 0.5f;
  auto ring = [&](int i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / segments;
    return Vec3(std::cos(a), 0.0f, std::sin(a));
  };
  Parts parts;
  Grid(parts, segments, 1, [&](int i, int j) {
    const Vec3 r = ring(i);
    return PointNormal{turn * (r * radius + Vec3(0.0f, j ? half : -half, 0.0f)), turn * r};
  });
  for (float side : {1.0f, -1.0f}) {
    const Vec3 n = turn * Vec3(0.0f, side, 0.0f);
    const uint32_t centre = parts.Vertex(turn * Vec3(0.0f, side * half, 0.0f), n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(parts.v.size());
    for (int i = 0; i < segments; ++i) {
      const Vec3 r = ring(i);
      parts.Vertex(turn * (r * radius + Vec3(0.0f, side * half, 0.0f)), n, Vec2(r.x, r.z) * 0.5f + 0.5f);
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = first + i, b = first + (i + 1) % segments;
      if (side > 0)
        parts.tri.insert(parts.tri.end(), {centre, b, a});
      else
        parts.tri.insert(parts.tri.end(), {centre, a, b});
    }
  }
  return parts.Finish();
}

std::shared_ptr<Mesh> Plane(float width, float length, int cellsX, int cellsZ) {
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  Parts parts;
  Grid(parts, cellsX, cellsZ, [&](int i, int j) {
    const Vec3 p((static_cast<float>(i) / cellsX - 0.5f) * width, 0.0f,
                 (static_cast<float>(j) / cellsZ - 0.5f) * length);
    return PointNormal{p, kUp};
  });
  return parts.Finish();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Parts parts;
  Grid(parts, segments, rings, [&](int i, int j) {
    const float lon = 2.0f * kPi * static_cast<float>(i) / segments;
    const float lat = kPi * (static_cast<float>(j) / rings - 0.5f);
    // Exactly on the axis at the poles, so the triangles that meet there have no area at all
    // (cos(±pi/2) in floats is not quite zero, and such slivers face any which way).
    const float ring = (j == 0 || j == rings) ? 0.0f : std::cos(lat);
    const Vec3 n(ring * std::cos(lon), j == 0 ? -1.0f : (j == rings ? 1.0f : std::sin(lat)),
                 ring * std::sin(lon));
    return PointNormal{n * radius, n};
  });
  return parts.Finish();
}

std::shared_ptr<Mesh> Strip(const std::vector<Vec3>& path, float width, float metresPerV, const Vec3& up) {
  Parts parts;
  if (path.size() < 2) return parts.Finish();
  const float vScale = metresPerV > 0.0f ? 1.0f / metresPerV : 1.0f;
  float along = 0.0f;
  for (size_t k = 0; k < path.size(); ++k) {
    // The direction at a point is the mean of the segments meeting there, so corners do not pinch.
    const Vec3 ahead = path[std::min(k + 1, path.size() - 1)] - path[k];
    const Vec3 behind = path[k] - path[k > 0 ? k - 1 : 0];
    const Vec3 left = normalise(Cross(normalise(ahead) + normalise(behind), up)) * (width * 0.5f);
    if (k > 0) along += Magnitude(behind);
    parts.Vertex(path[k] + left, up, {0.0f, along * vScale});
    parts.Vertex(path[k] - left, up, {1.0f, along * vScale});
  }
  for (uint32_t k = 0; k + 1 < path.size(); ++k) parts.Quad(2 * k, 2 * k + 2, 2 * k + 3, 2 * k + 1);
  return parts.Finish();
}

std::shared_ptr<Mesh> Prism(const std::vector<Vec2>& outlineZY, float width) {
  Parts parts;
  if (outlineZY.size() < 3) return parts.Finish();
  std::vector<Vec2> outline = outlineZY;
  float area = 0.0f;  // twice the signed area in (z, y): positive when counter-clockwise
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0.0f) std::reverse(outline.begin(), outline.end());
  Vec2 lo = outline[0], hi = outline[0];
  for (const Vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  const float half = width * 0.5f;
  // The two side faces, fanned from the first corner; seen from +x, z runs right and y up, so the
  // counter-clockwise outline is walked backwards there to wind clockwise.
  for (float side : {1.0f, -1.0f}) {
    const Vec3 n(side, 0.0f, 0.0f);
    const uint32_t first = static_cast<uint32_t>(parts.v.size());
    for (const Vec2& p : outline) parts.Vertex({side * half, p.y, p.x}, n, (p - lo) / span);
    for (uint32_t i = 1; i + 1 < outline.size(); ++i) {
      if (side > 0)
        parts.tri.insert(parts.tri.end(), {first, first + i + 1, first + i});
      else
        parts.tri.insert(parts.tri.end(), {first, first + i, first + i + 1});
    }
  }
  // The band around the outline, one flat quad per edge.
  float along = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vec2 d = b - a;
    const Vec3 n = normalise(Vec3(0.0f, -d.x, d.y));  // outward for a counter-clockwise outline
    const float next = along + glm::length(d);
    const uint32_t bl = parts.Vertex({half, a.y, a.x}, n, {0.0f, along});
    const uint32_t tl = parts.Vertex({half, b.y, b.x}, n, {0.0f, next});
    const uint32_t tr = parts.Vertex({-half, b.y, b.x}, n, {1.0f, next});
    const uint32_t br = parts.Vertex({-half, a.y, a.x}, n, {1.0f, along});
    parts.Quad(bl, tl, tr, br);
    along = next;
  }
  return parts.Finish();
}

void MeshBuilder::Add(const Mesh& mesh, const Mat4& transform, const Color& tint) {
  if (!mesh.Validate().empty()) return;
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (int i = 0; i < mesh.vertexCount(); ++i) {
    vertices_.push_back(Vec3(transform * Vec4(mesh.vertices()[i], 1.0f)));
    normals_.push_back(mesh.normals().empty() ? kUp : normalise(normalMatrix * mesh.normals()[i]));
    uv_.push_back(mesh.uv().empty() ? Vec2(0.0f) : mesh.uv()[i]);
    colors_.push_back((mesh.colors().empty() ? kWhite : mesh.colors()[i]) * tint);
  }
  // A mirroring placement turns the faces inside out unless the winding turns with it.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    triangles_.push_back(base + t[i]);
    triangles_.push_back(base + t[mirrored ? i + 2 : i + 1]);
    triangles_.push_back(base + t[mirrored ? i + 1 : i + 2]);
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUV(uv_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace rv::shapes
