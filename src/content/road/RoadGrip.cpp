#include "content/road/RoadGrip.h"

#include "platform/core/Transform.h"

namespace rv::content {

float RoadGrip::GripAt(const Vec3& worldPoint) const {
  // The surface object sits at the piece's origin, so its frame is the piece's.
  const Vec2 place = SurfacePlace(kind_, transform().InverseTransformPoint(worldPoint));
  return AsphaltGrip(season_, place.x, place.y);
}

}  // namespace rv::content
