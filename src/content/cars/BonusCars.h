#pragma once
// The bonus level's car list, one car per variant ("BonusCar" 0, 1, 2): taxis built on the first
// three catalogue cars (the small hatch, the saloon, the off-roader), in taxi paint with a lit sign
// on the roof. Each taxi has a memory key of its own, so it drives with its stock engine and wheels
// and keeps its own paint and mileage, whatever the player bought for the catalogue car.
#include <vector>

#include "content/cars/CarTuning.h"
#include "platform/core/Template.h"

namespace rv::content {

std::vector<Template> BonusCars();
// Each taxi's tuning, under its own memory key, in variant order.
std::vector<const CarTuningData*> BonusTunings();

}  // namespace rv::content
