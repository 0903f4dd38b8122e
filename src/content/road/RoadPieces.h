#pragma once
// The road pieces, generated in code: the straight, the two 30° bends and the two slopes, each for
// 2, 4 or 6 lanes.
//
// Every piece is laid with its origin where its neighbour's attach point is. A piece runs from its
// backward seam to its forward seam, with its origin halfway along (for the bends, the origin is
// where the road would have been had it gone straight on, and it faces the heading halfway through
// the bend). So two straights join 80.18 m apart, a bend turns the road by 30° over an arc of
// about 149.6 m radius, and a slope climbs or falls 2 × 1.19 m between level seams.
//
// Children of a piece, by index (the road generator reads 1, 2 and the lane spawn points):
//   0 the driving surface (static mesh collider)
//   1 forward attach point, 2 backward attach point
//   3 .. 2 + lanes/2 spawn points of the lanes driving toward the backward end, inner lane first
//   3 + lanes/2 .. 2 + lanes spawn points of the lanes driving toward the forward end, inner lane
//     first, so the last one (the car's start) is the outer right lane
//   then the left and right road borders (layer 8) and above them the left and right barriers
//   (kRoadBarrierLayer).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "world/RoadGenerator.h"
#include "world/TrafficDriver.h"

namespace rv::content {

// A triangle mesh in a piece's local frame, in the form a renderer draws.
struct MeshData {
  std::vector<Vec3> vertices;     // m
  std::vector<Vec3> normals;      // unit, one per vertex
  std::vector<Vec2> uvs;          // u across in lane widths from the centre line, v along in metres
  std::vector<uint32_t> indices;  // three per triangle, clockwise seen from the front (left-handed)
};

enum class RoadPieceKind { Straight, TurnRight, TurnLeft, Up, Down };

namespace road {
inline constexpr float kPieceLength = RoadGenerator::kPieceSpacing;       // m, seam to seam on a straight
inline constexpr float kHalfLength = kPieceLength / 2;                    // m, origin to either seam
inline constexpr float kLaneWidth = TrafficDriver::kLaneWidth;            // m
inline constexpr float kTurnDegrees = 2 * RoadGenerator::kTurnHalfAngle;  // of one bend
inline constexpr float kSlopeRise = RoadGenerator::kSlopeRise;            // m, from a seam to the origin
inline constexpr float kShoulder = 1.0f;       // m between the outer lane and the border
inline constexpr float kBorderHeight = 1.0f;   // m above the surface
inline constexpr float kBorderFooting = 0.3f;  // m below the surface, so nothing slips under
// m above the surface: the border carries on up as a barrier the rays do not see, taller than a car
// lifted by a knock, so that no car body is ever pushed over the border's top.
inline constexpr float kBarrierHeight = 3.0f;
inline constexpr float kVerge = 0.5f;  // m of surface beyond each border
inline constexpr int kSegments = 16;   // lengthwise segments of a piece's meshes
inline constexpr int kSurfaceLayer = 0;
}  // namespace road

// m from the centre line to either border.
float RoadBorderOffset(int lanes);
// m from the centre line to the middle of a lane; `lane` 0 is the one next to the centre line.
float LaneOffset(int lane);

// A point of the piece's centre line in its local frame, and the road's heading there (degrees,
// positive to the right). `s` runs from -1 at the backward seam to 1 at the forward seam; `offset`
// moves the point that many metres to the right of the centre line, across the road.
struct RoadPoint {
  Vec3 position;
  float heading;
};
RoadPoint PointOnPiece(RoadPieceKind kind, float s, float offset);

// Where a point of the piece's local frame lies on its surface, as the surface's texture places it:
// x lane widths to the right of the centre line, y metres along it from the backward seam.
Vec2 SurfacePlace(RoadPieceKind kind, const Vec3& local);

// The surface the wheels ride on, border to border plus the verge.
MeshData RoadSurfaceMesh(RoadPieceKind kind, int lanes);
// A border wall along one side: `side` -1 left, +1 right; its faces look toward the road.
MeshData RoadBorderMesh(RoadPieceKind kind, int lanes, int side);
// The barrier on top of that border, up to kBarrierHeight.
MeshData RoadBarrierMesh(RoadPieceKind kind, int lanes, int side);

const char* RoadPieceTag(RoadPieceKind kind);
// The kind a road-piece tag names, if it names one.
std::optional<RoadPieceKind> RoadPieceKindOf(const std::string& tag);
// A piece with its surface, attach points, lane spawn points and borders. `lanes` is 2, 4 or 6.
Template RoadPiece(RoadPieceKind kind, int lanes);
// An ordinary level's pieces, drawn at random while turns are on: the straight first, the only
// one laid while they are off.
std::vector<Template> LevelRoadElements(int lanes);
// The bonus level's cycle: its first five pieces are the ones laid while turns are off (straights
// and slopes that come back to the same height), the rest adds the bends in pairs that cancel out.
std::vector<Template> BonusRoadElements(int lanes);

}  // namespace rv::content
