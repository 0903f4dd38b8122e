#include "content/road/RoadVisuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/road/LevelLook.h"
#include "content/road/Scenery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace rv::content {

namespace {

using namespace road;

constexpr float kMarkingLift = 0.02f;    // m above the asphalt: clear of it in the depth buffer
constexpr float kLineWidth = 0.15f;      // m, lane lines
constexpr float kEdgeLineWidth = 0.2f;   // m, the solid lines along the outer lanes
constexpr float kDoubleLineGap = 0.15f;  // m between the two centre lines of a wide road
constexpr float kDashPeriod = 12.0f;     // m, one dash and one gap
constexpr float kDashShare = 0.25f;      // of the period that is painted
constexpr int kDoubleCentreLanes = 4;    // from this many lanes the directions are split by two lines

constexpr float kKerbWidth = 0.25f;     // m, in front of the border
constexpr float kKerbHeight = 0.15f;    // m
constexpr float kRailBottom = 0.5f;     // m above the surface
constexpr float kRailTop = 0.8f;        // m
constexpr float kRailDepth = 0.08f;     // m, front face to back face
constexpr float kPostSpacing = 4.0f;    // m
constexpr float kPostSize = 0.1f;       // m square
constexpr float kPostFooting = 0.03f;   // m into the ground, so a slope shows no gap under a post
constexpr float kGroundDrop = 0.03f;    // m: the ground sits just below the verge, which wins where they meet
constexpr float kGroundWidth = 120.0f;  // m beyond the verge, short of a bend's centre
// m of it nearest the road that shows shadows; beyond, the cheaper unshadowed ground is drawn.
constexpr float kShadowedGround = 30.0f;
const Color kConcrete{0.62f, 0.61f, 0.58f, 1.0f};
const Color kSteel{0.7f, 0.72f, 0.74f, 1.0f};

// Distances along the centre line from `from` to `to`, with every row boundary in between, so that
// a band bends where the surface does.
std::vector<float> Stops(const SurfaceRows& rows, float from, float to) {
  std::vector<float> d{from};
  for (int r = 0; r < rows.count(); ++r)
    if (rows.along(r) > from && rows.along(r) < to) d.push_back(rows.along(r));
  d.push_back(to);
  return d;
}

// Quads between two edges at each stop; the front faces look along cross(along the road, a → b).
template <class Edge>
void AddRibbon(const std::vector<float>& stops, Edge edge, MeshData& out) {
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (size_t i = 0; i < stops.size(); ++i) {
    const auto [a, b] = edge(stops[i]);
    const float d0 = stops[i > 0 ? i - 1 : 0], d1 = stops[i + 1 < stops.size() ? i + 1 : i];
    const auto [a0, b0] = edge(d0);
    const auto [a1, b1] = edge(d1);
    const Vec3 along = (a1 + b1) - (a0 + b0);
    const Vec3 n = normalise(Cross(along, b - a));
    out.vertices.insert(out.vertices.end(), {a, b});
    out.normals.insert(out.normals.end(), {n, n});
    const float width = Magnitude(b - a);
    out.uvs.insert(out.uvs.end(), {Vec2(0.0f, stops[i]), Vec2(width, stops[i])});
  }
  for (uint32_t i = 0; i + 1 < stops.size(); ++i) {
    const uint32_t a0 = base + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
    out.indices.insert(out.indices.end(), {a0, a1, b0, b0, a1, b1});
  }
}

// A vertical face along the road at `offset`, from `bottom` to `top` above the surface, facing the
// centre line when `towardCentre`.
void AddWall(const SurfaceRows& rows, float offset, float bottom, float top, bool towardCentre,
             MeshData& out) {
  const bool rightSide = offset > 0.0f;
  const bool lowFirst = rightSide == towardCentre;  // a → b upward faces left of the road's direction
  AddRibbon(
      Stops(rows, 0.0f, rows.length()),
      [&](float d) {
        const Vec3 foot = rows.At(d, offset);
        const Vec3 low = foot + bottom * kUp, high = foot + top * kUp;
        return lowFirst ? std::pair{low, high} : std::pair{high, low};
      },
      out);
}

// A painted line along the road: solid, or dashed with the period fitted to the piece so the
// pattern runs on across the seams.
void AddLine(const SurfaceRows& rows, float offset, float width, bool dashed, MeshData& out) {
  const float l = offset - width / 2, r = offset + width / 2;
  if (!dashed) {
    AddBand(rows, l, r, 0.0f, rows.length(), kMarkingLift, out);
    return;
  }
  const int dashes = std::max(1, static_cast<int>(std::lround(rows.length() / kDashPeriod)));
  const float period = rows.length() / dashes;
  for (int k = 0; k < dashes; ++k) {
    const float start = (k + (1.0f - kDashShare) / 2) * period;
    AddBand(rows, l, r, start, start + kDashShare * period, kMarkingLift, out);
  }
}

MeshData Markings(const SurfaceRows& rows, int lanes) {
  MeshData m;
  const int half = lanes / 2;
  if (lanes >= kDoubleCentreLanes) {
    for (float side : {-1.0f, 1.0f})
      AddLine(rows, side * (kDoubleLineGap + kLineWidth) / 2, kLineWidth, false, m);
  } else {
    AddLine(rows, 0.0f, kLineWidth, false, m);
  }
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 1; k < half; ++k) AddLine(rows, side * k * kLaneWidth, kLineWidth, true, m);
    AddLine(rows, side * (half * kLaneWidth + kEdgeLineWidth / 2), kEdgeLineWidth, false, m);
  }
  return m;
}

// Kerbs at the foot of the borders and the guard rails on them, posts included.
std::shared_ptr<Mesh> Roadside(const SurfaceRows& rows, int lanes) {
  shapes::MeshBuilder out;
  const float border = RoadBorderOffset(lanes);
  const auto post = shapes::Box(Vec3(kPostSize, kRailTop + kPostFooting, kPostSize),
                                Vec3(0.0f, (kRailTop - kPostFooting) / 2, 0.0f));
  for (float side : {-1.0f, 1.0f}) {
    const float face = side * border, inner = side * (border - kKerbWidth);
    MeshData kerb;
    AddBand(rows, std::min(face, inner), std::max(face, inner), 0.0f, rows.length(), kKerbHeight, kerb);
    AddWall(rows, inner, 0.0f, kKerbHeight, true, kerb);
    out.Add(*ToMesh(kerb), Mat4(1.0f), kConcrete);

    MeshData rail;
    const float back = face + side * kRailDepth;
    AddWall(rows, face, kRailBottom, kRailTop, true, rail);
    AddWall(rows, back, kRailBottom, kRailTop, false, rail);
    AddBand(rows, std::min(face, back), std::max(face, back), 0.0f, rows.length(), kRailTop, rail);
    out.Add(*ToMesh(rail), Mat4(1.0f), kSteel);

    const float postAt = back + side * kPostSize / 2;
    const int posts = static_cast<int>(rows.length() / kPostSpacing);
    for (int k = 0; k < posts; ++k) {
      const float d = (k + 0.5f) * rows.length() / posts;
      out.Add(*post, glm::translate(Mat4(1.0f), rows.At(d, postAt)), kSteel);
    }
  }
  return out.Build();
}

// The ground from `from` to `to` metres beyond the surface's edges, a little below them.
MeshData Ground(const SurfaceRows& rows, float from, float to) {
  MeshData m;
  const float edge = rows.halfWidth(), near = edge + from, far = edge + to;
  for (float side : {-1.0f, 1.0f}) {
    const size_t first = m.uvs.size();
    AddRibbon(
        Stops(rows, 0.0f, rows.length()),
        [&](float d) {
          const Vec3 drop = kGroundDrop * kUp;
          const Vec3 nearEdge = rows.Beyond(d, side, from) - drop, farEdge = rows.Beyond(d, side, to) - drop;
          return side < 0 ? std::pair{farEdge, nearEdge} : std::pair{nearEdge, farEdge};
        },
        m);
    // The texture runs on across in metres from the centre line, so the near and far strips meet
    // without a seam.
    for (size_t i = first; i < m.uvs.size(); i += 2) {
      m.uvs[i].x = side < 0 ? -far : near;
      m.uvs[i + 1].x = side < 0 ? -near : far;
    }
  }
  return m;
}

// Which shadows a part takes part in. Shadows cost most on the software renderer, so only what
// shows them near the road receives them, and only what stands up casts them.
enum class Shadows { None, Receive, CastAndReceive, Cast };

void Part(Scene& scene, GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
          const std::shared_ptr<Material>& material, Shadows shadows) {
  auto* r = scene.CreateObject(name, &parent)->AddComponent<MeshRenderer>(mesh, material);
  r->castShadows = shadows == Shadows::Cast || shadows == Shadows::CastAndReceive;
  r->receiveShadows = shadows == Shadows::Receive || shadows == Shadows::CastAndReceive;
}

}  // namespace

SurfaceRows::SurfaceRows(const MeshData& surface) {
  for (size_t i = 0; i + 1 < surface.vertices.size(); i += 2) {
    left_.push_back(surface.vertices[i]);
    right_.push_back(surface.vertices[i + 1]);
    along_.push_back(surface.uvs[i].y);
  }
  halfWidth_ = -surface.uvs.front().x * kLaneWidth;
}

Vec3 SurfaceRows::At(int row, float offset) const {
  const float t = (offset + halfWidth_) / (2 * halfWidth_);
  return left_[row] + (right_[row] - left_[row]) * t;
}

Vec3 SurfaceRows::At(float distance, float offset) const {
  const auto next = std::upper_bound(along_.begin(), along_.end(), distance);
  const int r = std::clamp(static_cast<int>(next - along_.begin()) - 1, 0, count() - 2);
  const float t = (distance - along_[r]) / (along_[r + 1] - along_[r]);
  return At(r, offset) + (At(r + 1, offset) - At(r, offset)) * t;
}

Vec3 SurfaceRows::Beyond(float distance, float side, float beyond) const {
  const Vec3 rim = At(distance, side * halfWidth_);
  return rim + beyond * (rim - At(distance, 0.0f)) / halfWidth_;
}

void AddBand(const SurfaceRows& rows, float leftOffset, float rightOffset, float from, float to, float lift,
             MeshData& out) {
  AddRibbon(
      Stops(rows, from, to),
      [&](float d) {
        const Vec3 up = lift * kUp;
        return std::pair{rows.At(d, leftOffset) + up, rows.At(d, rightOffset) + up};
      },
      out);
}

std::shared_ptr<Mesh> ToMesh(const MeshData& data) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(data.vertices);
  mesh->SetNormals(data.normals);
  mesh->SetUV(data.uvs);
  mesh->SetTriangles(data.indices);
  return mesh;
}

RoadVisuals::RoadVisuals(RoadPieceKind kind, int lanes, const MeshData& surface) {
  const SurfaceRows rows(surface);
  asphalt_ = ToMesh(surface);
  markings_ = ToMesh(Markings(rows, lanes));
  roadside_ = Roadside(rows, lanes);
  ground_ = ToMesh(Ground(rows, 0.0f, kShadowedGround));
  farGround_ = ToMesh(Ground(rows, kShadowedGround, kGroundWidth));
  const SceneryMeshes scenery = BuildScenery(rows, static_cast<int>(kind) * 10 + lanes);
  firs_ = scenery.firs;
  crowns_ = scenery.crowns;
  trunks_ = scenery.trunks;
  forest_ = scenery.forest;
  hills_ = scenery.hills;
}

void RoadVisuals::Dress(Scene& scene, GameObject& surface) const {
  const LevelLook* look = scene.FindObjectOfType<LevelLook>();
  if (!look) return;
  const RoadMaterials& m = look->materials();
  surface.AddComponent<MeshRenderer>(asphalt_, m.asphalt)->castShadows = false;
  Part(scene, surface, "Markings", markings_, m.marking, Shadows::Receive);
  Part(scene, surface, "Roadside", roadside_, m.roadside, Shadows::Cast);
  Part(scene, surface, "Ground", ground_, m.ground, Shadows::Receive);
  Part(scene, surface, "FarGround", farGround_, m.ground, Shadows::None);
  Part(scene, surface, "Firs", firs_, m.fir, Shadows::Cast);
  Part(scene, surface, "Crowns", crowns_, m.crown, Shadows::Cast);
  Part(scene, surface, "Trunks", trunks_, m.trunk, Shadows::Cast);
  Part(scene, surface, "Forest", forest_, m.fir, Shadows::None);
  Part(scene, surface, "Hills", hills_, m.hill, Shadows::None);
}

}  // namespace rv::content
