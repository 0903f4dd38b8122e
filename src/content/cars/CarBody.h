#pragma once
// The outside of a player car, shaped from its catalogue look: a smooth painted body lofted through
// rounded cross-sections with the wheel arches cut out of its sills, a tinted glasshouse with its
// pillars and roof, and the black and lit trim (bumpers, grille, lamps, mirrors, plate).
//
// Geometry is in the car's frame: origin on the ground below the middle of the car at rest, z forward.
#include <memory>

#include "content/cars/CarCatalogue.h"

namespace rv {
class Mesh;
}

namespace rv::content {

// The painted parts: body, roof and pillars.
std::shared_ptr<Mesh> BodyShell(const CarLook& look);
// The windows, to be drawn with a see-through material.
std::shared_ptr<Mesh> GlassHouse(const CarLook& look);
// Bumpers, grille, lamp housings, mirrors, plate and the dark floor behind the arches, tinted by
// vertex colour for one white material.
std::shared_ptr<Mesh> BodyTrim(const CarLook& look);

}  // namespace rv::content
