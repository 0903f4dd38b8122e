#include "content/road/RoadPieces.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/road/LevelLook.h"
#include "content/road/RoadGrip.h"
#include "content/road/RoadVisuals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "vehicle/Tags.h"

namespace rv::content {

namespace {

using namespace road;

constexpr RoadPieceKind kAllKinds[] = {RoadPieceKind::Straight, RoadPieceKind::TurnRight,
                                       RoadPieceKind::TurnLeft, RoadPieceKind::Up, RoadPieceKind::Down};

// A bend is an arc whose chord runs along the origin's heading; its radius follows from the seams
// lying a half length before and after the origin along the entry and exit headings.
const float kHalfTurn = RoadGenerator::kTurnHalfAngle * kDegToRad;
const float kBendRadius = kHalfLength / std::tan(kHalfTurn);   // m
const float kBendCentreX = kHalfLength / std::sin(kHalfTurn);  // m, right of the origin

// Height of a slope's centre line above its origin, for s in -1..1: two parabolas meeting at the
// origin, level at both seams, so the road bends as little as it can.
float SlopeHeight(float s) {
  return s < 0.0f ? -kSlopeRise + kSlopeRise * (s + 1.0f) * (s + 1.0f)
                  : kSlopeRise - kSlopeRise * (1.0f - s) * (1.0f - s);
}
// dy/dz of the same, per metre along the piece.
float SlopeGrade(float s) { return 2.0f * kSlopeRise * (s < 0.0f ? s + 1.0f : 1.0f - s) / kHalfLength; }

float Grade(RoadPieceKind kind, float s) {
  switch (kind) {
    case RoadPieceKind::Up:
      return SlopeGrade(s);
    case RoadPieceKind::Down:
      return -SlopeGrade(s);
    default:
      return 0.0f;
  }
}

Vec3 Heading(float degrees) { return {std::sin(degrees * kDegToRad), 0.0f, std::cos(degrees * kDegToRad)}; }
Vec3 RightOf(float degrees) { return {std::cos(degrees * kDegToRad), 0.0f, -std::sin(degrees * kDegToRad)}; }

// Up from the surface at s: a slope tilts it back by its grade.
Vec3 SurfaceNormal(RoadPieceKind kind, float s, float heading) {
  return normalise(kUp - Grade(kind, s) * Heading(heading));
}

float S(int i) { return -1.0f + 2.0f * static_cast<float>(i) / kSegments; }

// Metres along the centre line from the backward seam to each segment boundary.
std::vector<float> Along(RoadPieceKind kind) {
  std::vector<float> v{0.0f};
  for (int i = 1; i <= kSegments; ++i)
    v.push_back(v.back() + Magnitude(PointOnPiece(kind, S(i), 0.0f).position -
                                     PointOnPiece(kind, S(i - 1), 0.0f).position));
  return v;
}

// A strip between two edges that follow the centre line, `kSegments` quads long. `edge(s)` gives
// the two vertices at s; each quad is wound so that its normal points along `normal(s)`.
template <class Edge, class Normal>
MeshData Strip(RoadPieceKind kind, Edge edge, Normal normal, Vec2 uAcross, bool flip) {
  MeshData m;
  const std::vector<float> along = Along(kind);
  for (int i = 0; i <= kSegments; ++i) {
    const auto [a, b] = edge(S(i));
    const Vec3 n = normal(S(i));
    m.vertices.insert(m.vertices.end(), {a, b});
    m.normals.insert(m.normals.end(), {n, n});
    m.uvs.insert(m.uvs.end(), {Vec2(uAcross.x, along[i]), Vec2(uAcross.y, along[i])});
  }
  for (uint32_t i = 0; i < kSegments; ++i) {
    const uint32_t a0 = 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
    if (flip)
      m.indices.insert(m.indices.end(), {a0, b0, a1, b0, b1, a1});
    else
      m.indices.insert(m.indices.end(), {a0, a1, b0, b0, a1, b1});
  }
  return m;
}

GameObject* Child(Scene& scene, GameObject* parent, const std::string& name, const RoadPoint& at, float yaw) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at.position);
  o->transform().SetLocalRotation(Euler(0.0f, yaw, 0.0f));
  return o;
}

void AddMesh(GameObject* o, const MeshData& mesh) {
  o->AddComponent<MeshCollider>()->SetMesh(mesh.vertices, mesh.indices);
}

// Where the neighbour's origin goes: a half length beyond the seam, along the road's heading there.
RoadPoint AttachPoint(RoadPieceKind kind, int dir) {
  const RoadPoint seam = PointOnPiece(kind, static_cast<float>(dir), 0.0f);
  return {seam.position + static_cast<float>(dir) * kHalfLength * Heading(seam.heading), seam.heading};
}

}  // namespace

float RoadBorderOffset(int lanes) { return static_cast<float>(lanes / 2) * kLaneWidth + kShoulder; }
float LaneOffset(int lane) { return (static_cast<float>(lane) + 0.5f) * kLaneWidth; }

RoadPoint PointOnPiece(RoadPieceKind kind, float s, float offset) {
  Vec3 centre(0.0f, 0.0f, s * kHalfLength);
  float heading = 0.0f;
  switch (kind) {
    case RoadPieceKind::Straight:
      break;
    case RoadPieceKind::TurnRight:
    case RoadPieceKind::TurnLeft: {
      const float side = kind == RoadPieceKind::TurnRight ? 1.0f : -1.0f;
      const float phi = s * kHalfTurn;
      centre = {side * (kBendCentreX - kBendRadius * std::cos(phi)), 0.0f, kBendRadius * std::sin(phi)};
      heading = side * phi * kRadToDeg;
      break;
    }
    case RoadPieceKind::Up:
      centre.y = SlopeHeight(s);
      break;
    case RoadPieceKind::Down:
      centre.y = -SlopeHeight(s);
      break;
  }
  return {centre + offset * RightOf(heading), heading};
}

Vec2 SurfacePlace(RoadPieceKind kind, const Vec3& local) {
  if (kind != RoadPieceKind::TurnRight && kind != RoadPieceKind::TurnLeft)
    return {local.x / kLaneWidth, local.z + kHalfLength};  // a slope's rise adds under a millimetre
  // Round the bend's centre: the angle swept from the backward seam, and the distance in from the
  // centre line on the side the road turns to.
  const float side = kind == RoadPieceKind::TurnRight ? 1.0f : -1.0f;
  const float fromCentreX = local.x - side * kBendCentreX;
  const float phi = std::atan2(local.z, -side * fromCentreX);
  const float inward = kBendRadius - std::sqrt(fromCentreX * fromCentreX + local.z * local.z);
  return {side * inward / kLaneWidth, kBendRadius * (phi + kHalfTurn)};
}

MeshData RoadSurfaceMesh(RoadPieceKind kind, int lanes) {
  const float half = RoadBorderOffset(lanes) + kVerge;
  const float u = half / kLaneWidth;
  return Strip(
      kind,
      [&](float s) {
        return std::pair{PointOnPiece(kind, s, -half).position, PointOnPiece(kind, s, half).position};
      },
      [&](float s) { return SurfaceNormal(kind, s, PointOnPiece(kind, s, 0.0f).heading); }, Vec2(-u, u),
      false);
}

namespace {

// A wall along one side from `bottom` to `top` metres above the surface.
MeshData Wall(RoadPieceKind kind, int lanes, int side, float bottom, float top) {
  const float offset = static_cast<float>(side) * RoadBorderOffset(lanes);
  return Strip(
      kind,
      [&](float s) {
        const Vec3 foot = PointOnPiece(kind, s, offset).position;
        return std::pair{foot + bottom * kUp, foot + top * kUp};
      },
      [&](float s) { return static_cast<float>(-side) * RightOf(PointOnPiece(kind, s, 0.0f).heading); },
      Vec2(0.0f, 1.0f), side < 0);
}

}  // namespace

MeshData RoadBorderMesh(RoadPieceKind kind, int lanes, int side) {
  return Wall(kind, lanes, side, -kBorderFooting, kBorderHeight);
}

MeshData RoadBarrierMesh(RoadPieceKind kind, int lanes, int side) {
  return Wall(kind, lanes, side, kBorderHeight, kBarrierHeight);
}

const char* RoadPieceTag(RoadPieceKind kind) {
  switch (kind) {
    case RoadPieceKind::Straight:
      return kRoadStraightTag;
    case RoadPieceKind::TurnRight:
      return kRoadTurnRightTag;
    case RoadPieceKind::TurnLeft:
      return kRoadTurnLeftTag;
    case RoadPieceKind::Up:
      return kRoadUpTag;
    case RoadPieceKind::Down:
      return kRoadDownTag;
  }
  return kRoadStraightTag;
}

std::optional<RoadPieceKind> RoadPieceKindOf(const std::string& tag) {
  for (RoadPieceKind k : kAllKinds)
    if (tag == RoadPieceTag(k)) return k;
  return std::nullopt;
}

Template RoadPiece(RoadPieceKind kind, int lanes) {
  struct Meshes {
    MeshData surface, left, right, leftBarrier, rightBarrier;
  };
  auto meshes = std::make_shared<const Meshes>(
      Meshes{RoadSurfaceMesh(kind, lanes), RoadBorderMesh(kind, lanes, -1), RoadBorderMesh(kind, lanes, 1),
             RoadBarrierMesh(kind, lanes, -1), RoadBarrierMesh(kind, lanes, 1)});
  auto visuals = std::make_shared<const RoadVisuals>(kind, lanes, meshes->surface);
  const std::string tag = RoadPieceTag(kind);
  const std::string name = tag + " " + std::to_string(lanes) + " lanes";
  return {name, tag, [kind, lanes, meshes, visuals, tag, name](Scene& scene) {
            GameObject* root = scene.CreateObject(name);
            root->tag = tag;
            GameObject* surface = scene.CreateObject("Surface", root);
            surface->layer = kSurfaceLayer;
            AddMesh(surface, meshes->surface);
            visuals->Dress(scene, *surface);
            if (const auto* look = scene.FindObjectOfType<LevelLook>();
                look && look->season() == Season::Winter)
              surface->AddComponent<RoadGrip>(kind, look->season());
            const RoadPoint forward = AttachPoint(kind, 1), backward = AttachPoint(kind, -1);
            Child(scene, root, "AttachForward", forward, forward.heading);
            Child(scene, root, "AttachBackward", backward, backward.heading);
            const int half = lanes / 2;
            constexpr float kFacingBack = 180.0f;
            for (int k = 0; k < half; ++k) {
              const RoadPoint p = PointOnPiece(kind, 0.0f, -LaneOffset(k));
              Child(scene, root, "LaneBack" + std::to_string(k), p, p.heading + kFacingBack);
            }
            for (int k = 0; k < half; ++k) {
              const RoadPoint p = PointOnPiece(kind, 0.0f, LaneOffset(k));
              Child(scene, root, "LaneFwd" + std::to_string(k), p, p.heading);
            }
            for (const auto& [borderName, mesh] :
                 {std::pair{"BorderLeft", &meshes->left}, std::pair{"BorderRight", &meshes->right}}) {
              GameObject* border = scene.CreateObject(borderName, root);
              border->layer = kRoadBorderLayer;
              AddMesh(border, *mesh);
            }
            for (const auto& [barrierName, mesh] : {std::pair{"BarrierLeft", &meshes->leftBarrier},
                                                    std::pair{"BarrierRight", &meshes->rightBarrier}}) {
              GameObject* barrier = scene.CreateObject(barrierName, root);
              barrier->layer = kRoadBarrierLayer;
              AddMesh(barrier, *mesh);
            }
            return root;
          }};
}

std::vector<Template> LevelRoadElements(int lanes) {
  std::vector<Template> out;
  for (RoadPieceKind k : kAllKinds) out.push_back(RoadPiece(k, lanes));
  return out;
}

std::vector<Template> BonusRoadElements(int lanes) {
  const Template straight = RoadPiece(RoadPieceKind::Straight, lanes);
  return {straight, RoadPiece(RoadPieceKind::Up, lanes),
          straight, RoadPiece(RoadPieceKind::Down, lanes),
          straight, RoadPiece(RoadPieceKind::TurnRight, lanes),
          straight, RoadPiece(RoadPieceKind::TurnLeft, lanes)};
}

}  // namespace rv::content
