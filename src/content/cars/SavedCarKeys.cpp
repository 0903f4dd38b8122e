#include "content/cars/SavedCarKeys.h"

#include <algorithm>

#include "content/cars/BonusCars.h"
#include "content/cars/CarCatalogue.h"

namespace rv::content {

SavedCars SavedCarKeys() {
  SavedCars cars;
  // Cars that share a tuning share its key.
  auto add = [&cars](const CarTuningData& t) {
    const bool known = std::any_of(cars.tunings.begin(), cars.tunings.end(),
                                   [&t](const SavedCars::Tuning& k) { return k.key == t.memoryKey; });
    if (!known) cars.tunings.push_back({t.memoryKey, t.wheels.size(), t.stages.size()});
  };
  for (const CatalogueCar& car : Catalogue()) {
    cars.boughtFlags.push_back(car.name);
    add(*car.tuning);
  }
  for (const CarTuningData* taxi : BonusTunings()) add(*taxi);
  return cars;
}

}  // namespace rv::content
