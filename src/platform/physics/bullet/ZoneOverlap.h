#pragma once
// How near a trigger box comes to a static triangle mesh. A trigger only needs to know that it
// overlaps, not where or how deep; Bullet's own contact test runs its penetration solver for every
// triangle inside the box, which made a lane zone lying across a road border the dearest test of a
// step. This one separates the box from each triangle along the thirteen axes that can part them.
#include <btBulletCollisionCommon.h>

namespace rv {

// The largest gap (m) along any separating axis between the box and the nearest of the mesh's
// triangles within `reach` of it: negative when they overlap, and never more than the true distance.
// Returns a value above `reach` when no triangle lies that near.
float ZoneGap(const btBoxShape& box, const btTransform& boxWorld, const btConcaveShape& mesh,
              const btTransform& meshWorld, float reach);

}  // namespace rv
