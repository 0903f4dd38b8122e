#pragma once
// The grip of a road piece's surface, on its surface object: the wheels read it where they stand,
// so a winter road grips less where its texture shows packed snow or polished wheel tracks.
#include "content/road/LevelLook.h"
#include "content/road/RoadPieces.h"
#include "vehicle/SurfaceGrip.h"

namespace rv::content {

class RoadGrip : public SurfaceGrip {
 public:
  RoadGrip(RoadPieceKind kind, Season season) : kind_(kind), season_(season) {}

  float GripAt(const Vec3& worldPoint) const override;

 private:
  RoadPieceKind kind_;
  Season season_;
};

}  // namespace rv::content
