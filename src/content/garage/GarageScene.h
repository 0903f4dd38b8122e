#pragma once
// Scene 1, the garage: the showroom, the catalogue from the car table, and the garage controller
// on its canvas, which builds the screen's widgets itself.
#include <vector>

#include "garage/Garage.h"

namespace rv {
class Scene;
}

namespace rv::content {

// Developer switches of the build (cmake -DROADVANE_GARAGE_TEST=ON): everything owned and XP 10.
#ifdef ROADVANE_GARAGE_TEST
inline constexpr bool kGarageTest = true;
#else
inline constexpr bool kGarageTest = false;
#endif

// The garage's catalogue rows, one per catalogue car, each with its display model.
std::vector<CarsInGarage> GarageCatalogue();
// The garage, its level choice showing `levels`.
void BuildGarage(Scene& scene, const std::vector<LevelCard>& levels);

}  // namespace rv::content
