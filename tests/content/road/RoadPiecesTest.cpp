// The road pieces' geometry: where their neighbours go, how their seams meet, their lanes and
// borders, and the surface the wheels ride on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/road/RoadPieces.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"

namespace rv::content {
namespace {

using test::HeadlessGame;

constexpr float kSpacing = 80.18f;
constexpr float kRise = 1.19f;
constexpr float kLane = 3.75f;
constexpr float kTolerance = 0.001f;  // m

const RoadPieceKind kAllKinds[] = {RoadPieceKind::Straight, RoadPieceKind::TurnRight, RoadPieceKind::TurnLeft,
                                   RoadPieceKind::Up, RoadPieceKind::Down};
const int kLaneCounts[] = {2, 4, 6};

GameObject* Build(HeadlessGame& game, RoadPieceKind kind, int lanes, const Vec3& at = Vec3(0.0f),
                  float yaw = 0.0f) {
  return game.scene().Instantiate(RoadPiece(kind, lanes), at, Euler(0.0f, yaw, 0.0f));
}

Transform& ChildOf(GameObject* piece, int index) { return *piece->transform().GetChild(index); }

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

float Yaw(const Transform& t) {
  const float y = t.eulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

struct AttachCase {
  RoadPieceKind kind;
  const char* tag;
  float forwardYaw;   // degrees of child 1
  float backwardYaw;  // degrees of child 2
  float forwardRise;  // m of child 1 above the origin
};
// A bend's neighbours sit one spacing away along the headings 15° either side of its own; a slope's
// sit 1.19 m above or below its origin.
const AttachCase kAttachCases[] = {
    {RoadPieceKind::Straight, "Road0", 0.0f, 0.0f, 0.0f},
    {RoadPieceKind::TurnRight, "Road+30", 15.0f, -15.0f, 0.0f},
    {RoadPieceKind::TurnLeft, "Road-30", -15.0f, 15.0f, 0.0f},
    {RoadPieceKind::Up, "RoadUp", 0.0f, 0.0f, kRise},
    {RoadPieceKind::Down, "RoadDown", 0.0f, 0.0f, -kRise},
};

TEST(RoadPieceGeometry, AttachPointsAreTheNeighboursOriginsAndHeadings) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  for (const AttachCase& c : kAttachCases)
    for (int lanes : kLaneCounts) {
      GameObject* piece = Build(game, c.kind, lanes);
      const std::string what = std::string(c.tag) + " " + std::to_string(lanes) + " lanes";
      EXPECT_EQ(piece->tag, c.tag) << what;
      const float f = c.forwardYaw * kDegToRad, b = c.backwardYaw * kDegToRad;
      ExpectNear(ChildOf(piece, 1).position(),
                 Vec3(kSpacing * std::sin(f), c.forwardRise, kSpacing * std::cos(f)), what + " forward");
      ExpectNear(ChildOf(piece, 2).position(),
                 Vec3(-kSpacing * std::sin(b), -c.forwardRise, -kSpacing * std::cos(b)), what + " backward");
      EXPECT_NEAR(Yaw(ChildOf(piece, 1)), c.forwardYaw, 0.01f) << what;
      EXPECT_NEAR(Yaw(ChildOf(piece, 2)), c.backwardYaw, 0.01f) << what;
    }
}

// The surface's vertices on a seam, at the verge on either side, in world space.
std::pair<Vec3, Vec3> SeamEdge(GameObject* piece, bool forward) {
  const auto* mesh = ChildOf(piece, 0).gameObject().GetComponent<MeshCollider>();
  const auto& v = mesh->vertices();
  const size_t first = forward ? v.size() - 2 : 0;
  const Transform& t = ChildOf(piece, 0);
  return {t.TransformPoint(v[first]), t.TransformPoint(v[first + 1])};
}

// Laid as the road generator lays them, every piece meets a straight at both ends without a gap:
// at its attach point a straight continues it, and from a straight's attach point it continues the
// straight (turned by its half bend or raised by its rise).
TEST(RoadPieceGeometry, SurfacesMeetAStraightAtBothSeams) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  for (const AttachCase& c : kAttachCases)
    for (int lanes : kLaneCounts) {
      const std::string what = std::string(c.tag) + " " + std::to_string(lanes) + " lanes";
      GameObject* piece = Build(game, c.kind, lanes);
      // A straight laid forward from the piece, and one laid backward.
      GameObject* ahead =
          Build(game, RoadPieceKind::Straight, lanes, ChildOf(piece, 1).position(), c.forwardYaw);
      GameObject* behind =
          Build(game, RoadPieceKind::Straight, lanes, ChildOf(piece, 2).position(), c.backwardYaw);
      auto [a0, a1] = SeamEdge(piece, true);
      auto [b0, b1] = SeamEdge(ahead, false);
      ExpectNear(a0, b0, what + " forward seam, left");
      ExpectNear(a1, b1, what + " forward seam, right");
      auto [c0, c1] = SeamEdge(piece, false);
      auto [d0, d1] = SeamEdge(behind, true);
      ExpectNear(c0, d0, what + " backward seam, left");
      ExpectNear(c1, d1, what + " backward seam, right");
    }
}

TEST(RoadPieceGeometry, LaneSpawnPointsFollowTheChildNumbering) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  for (RoadPieceKind kind : kAllKinds)
    for (int lanes : kLaneCounts) {
      GameObject* piece = Build(game, kind, lanes);
      const int half = lanes / 2;
      // The centre line at the origin's heading: on a bend it lies beside the origin.
      const Vec3 centre = PointOnPiece(kind, 0.0f, 0.0f).position;
      for (int k = 0; k < half; ++k) {
        const std::string what =
            std::string(RoadPieceTag(kind)) + " " + std::to_string(lanes) + " lane " + std::to_string(k);
        const float offset = (static_cast<float>(k) + 0.5f) * kLane;
        const Transform& back = ChildOf(piece, 3 + k);
        const Transform& fwd = ChildOf(piece, 3 + half + k);
        ExpectNear(back.position(), centre - Vec3(offset, 0.0f, 0.0f), what + " backward");
        ExpectNear(fwd.position(), centre + Vec3(offset, 0.0f, 0.0f), what + " forward");
        EXPECT_NEAR(std::fabs(Yaw(back)), 180.0f, 0.01f) << what;
        EXPECT_NEAR(Yaw(fwd), 0.0f, 0.01f) << what;
      }
      // The car's start, the last spawn point, is the outer lane on the right.
      EXPECT_NEAR(ChildOf(piece, 2 + lanes).position().x - centre.x,
                  (static_cast<float>(half) - 0.5f) * kLane, kTolerance);
    }
}

// Lateral offset of a border wall from the centre line, from its mesh at the piece's middle.
float BorderOffset(GameObject* border) {
  const auto& v = border->GetComponent<MeshCollider>()->vertices();
  return v[v.size() / 2].x;
}

TEST(RoadPieceGeometry, BordersAreInReachOfEveryLanesSideRays) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  for (int lanes : kLaneCounts) {
    GameObject* piece = Build(game, RoadPieceKind::Straight, lanes);
    GameObject* left = &ChildOf(piece, 3 + lanes).gameObject();
    GameObject* right = &ChildOf(piece, 4 + lanes).gameObject();
    EXPECT_EQ(left->layer, 8);
    EXPECT_EQ(right->layer, 8);
    const float width = BorderOffset(right) - BorderOffset(left);
    EXPECT_NEAR(BorderOffset(left), -BorderOffset(right), kTolerance);
    for (int k = 0; k < lanes / 2; ++k) {
      const float x = (static_cast<float>(k) + 0.5f) * kLane;  // lane centre, either direction
      const float toRight = BorderOffset(right) - x, toLeft = width - toRight;
      EXPECT_GT(toRight, 0.0f);
      EXPECT_LE(toRight, TrafficDriver::kSideRayLength) << lanes << " lanes, lane " << k;
      EXPECT_LE(toLeft, TrafficDriver::kLeftRayLength) << lanes << " lanes, lane " << k;
    }
  }
}

// On six lanes a car can move left from the outer lanes but never over the centre line; on fewer
// lanes it never moves left.
TEST(RoadPieceGeometry, LeftChangesStayOnTheCarsOwnSide) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  struct Case {
    int lanes;
    int lane;  // 0 next to the centre line
    bool mayGoLeft;
  };
  for (const Case& c : {Case{2, 0, false}, Case{4, 0, false}, Case{4, 1, false}, Case{6, 0, false},
                        Case{6, 1, true}, Case{6, 2, true}}) {
    GameObject* piece = Build(game, RoadPieceKind::Straight, c.lanes);
    const float toLeft =
        BorderOffset(&ChildOf(piece, 4 + c.lanes).gameObject()) + (static_cast<float>(c.lane) + 0.5f) * kLane;
    EXPECT_EQ(toLeft > TrafficDriver::kLeftChangeRoom, c.mayGoLeft) << c.lanes << " lanes, lane " << c.lane;
  }
}

TEST(RoadPieceGeometry, SurfaceIsAStaticMeshWhoseTrianglesFaceUp) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  for (RoadPieceKind kind : kAllKinds) {
    const MeshData mesh = RoadSurfaceMesh(kind, 4);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vec3& a = mesh.vertices.at(mesh.indices[i]);
      const Vec3& b = mesh.vertices.at(mesh.indices[i + 1]);
      const Vec3& c = mesh.vertices.at(mesh.indices[i + 2]);
      const Vec3 n = normalise(Cross(b - a, c - a));
      EXPECT_GT(Dot(n, mesh.normals[mesh.indices[i]]), 0.99f) << RoadPieceTag(kind) << " triangle " << i / 3;
      EXPECT_GT(n.y, 0.99f);
    }
    GameObject* piece = Build(game, kind, 4);
    const GameObject& surface = ChildOf(piece, 0).gameObject();
    EXPECT_NE(surface.GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(piece->GetComponentInChildren<Rigidbody>(), nullptr);
    EXPECT_NE(surface.layer, 8);
    EXPECT_NE(surface.layer, 9);
  }
}

TEST(RoadPieceGeometry, BorderWallsFaceTheRoad) {
  for (int side : {-1, 1}) {
    const MeshData mesh = RoadBorderMesh(RoadPieceKind::TurnRight, 6, side);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vec3& a = mesh.vertices[mesh.indices[i]];
      const Vec3 n =
          normalise(Cross(mesh.vertices[mesh.indices[i + 1]] - a, mesh.vertices[mesh.indices[i + 2]] - a));
      EXPECT_GT(Dot(n, mesh.normals[mesh.indices[i]]), 0.99f);
      EXPECT_LT(n.x * static_cast<float>(side), 0.0f) << "side " << side;
    }
  }
}

// The surface's texture coordinates come back from the place of each of its vertices, so what the
// wheels read from a place is what the texture draws there.
TEST(RoadPieceGeometry, SurfacePlaceReadsBackTheSurfacesTextureCoordinates) {
  constexpr float kAcross = 0.001f;  // lane widths
  constexpr float kAlong = 0.05f;    // m: the mesh runs along chords, a slope's rise adds a little
  for (RoadPieceKind kind : kAllKinds) {
    const MeshData mesh = RoadSurfaceMesh(kind, 6);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      SCOPED_TRACE(std::string(RoadPieceTag(kind)) + " vertex " + std::to_string(i));
      const Vec2 place = SurfacePlace(kind, mesh.vertices[i]);
      EXPECT_NEAR(place.x, mesh.uvs[i].x, kAcross);
      EXPECT_NEAR(place.y, mesh.uvs[i].y, kAlong);
    }
  }
}

TEST(RoadElements, StraightFirstAndTheBonusCycleKeepsHeightAndHeading) {
  const auto level = LevelRoadElements(4);
  ASSERT_EQ(level.size(), 5u);
  EXPECT_EQ(level[0].tag, "Road0");
  const auto bonus = BonusRoadElements(4);
  ASSERT_GE(bonus.size(), 5u);
  EXPECT_EQ(bonus[0].tag, "Road0");
  // Either cycle, run through once, comes back to the height and heading it started from.
  auto netChange = [&](size_t count) {
    int rise = 0, turn = 0;
    for (size_t i = 0; i < count; ++i) {
      rise += bonus[i].tag == kRoadUpTag ? 1 : bonus[i].tag == kRoadDownTag ? -1 : 0;
      turn += bonus[i].tag == kRoadTurnRightTag ? 1 : bonus[i].tag == kRoadTurnLeftTag ? -1 : 0;
    }
    return std::pair{rise, turn};
  };
  EXPECT_EQ(netChange(5), std::pair(0, 0));
  EXPECT_EQ(netChange(bonus.size()), std::pair(0, 0));
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NE(bonus[i].tag, "Road+30");
    EXPECT_NE(bonus[i].tag, "Road-30");
  }
}

}  // namespace
}  // namespace rv::content
