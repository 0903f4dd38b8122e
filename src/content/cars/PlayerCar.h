#pragma once
// The player's cars, built from their catalogue rows: to drive in a level or on the test track, or
// to stand on the garage's turntable with the engine and wheels at rest.
#include <vector>

#include "content/cars/CarCatalogue.h"
#include "platform/core/Template.h"
#include "vehicle/Tags.h"

namespace rv::content {

using rv::kGarageTag;
using rv::kPlayerTag;

enum class CarRole { Drive, Showroom };

// `car` must outlive the template; the catalogue's rows do.
Template PlayerCar(const CatalogueCar& car = Catalogue()[kReferenceCar]);
Template ShowroomCar(const CatalogueCar& car);
// Every catalogue car to drive, in catalogue order: a level's car list.
std::vector<Template> CatalogueCars();
// Every catalogue car as the ghost of a run, in catalogue order.
std::vector<Template> GhostCars();

}  // namespace rv::content
