#pragma once
// The bonus level's passengers: pedestrian figures built in code (people of different build,
// clothes and manner) and the pick-up point where a group of them waits beside the road, with a
// taxi-stop sign and a trigger zone across the road.
#include <vector>

#include "platform/core/Template.h"

namespace rv {
class RoadGenerator;
}

namespace rv::content {

// Zone of a pick-up point, across the road just ahead of its piece's origin. Traffic is spawned at
// rest on the lanes' spawn points at the origin, and a car standing in the zone would pay for itself.
inline constexpr float kPickUpZoneLength = 16.0f;  // m along the road
inline constexpr float kPickUpZoneAhead = 12.0f;   // m from the origin to the zone's middle
inline constexpr float kPickUpZoneHeight = 3.0f;   // m above the road

// The figures a group is drawn from, standing beside a road of `lanes` lanes.
std::vector<Template> PedestrianFigures(int lanes);
// A pick-up point (tagged "Passanger") for a road of `lanes` lanes.
Template PickUpPointTemplate(int lanes);
// Puts a pick-up point on the origin of every straight of the bonus road but its first element,
// the one the level starts on, so the road generator removes each point with its piece.
void AddPassengers(RoadGenerator& roadGenerator);

}  // namespace rv::content
