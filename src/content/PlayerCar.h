#pragma once
// The first player car: a saloon of about 1,500 kg and 317 kW with rear-wheel drive.
#include "platform/core/Template.h"
#include "vehicle/Tags.h"

namespace rv::content {

using rv::kPlayerTag;

Template PlayerCar();

}  // namespace rv::content
