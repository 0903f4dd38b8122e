#pragma once
// The first player car: a saloon of about 1,500 kg and 317 kW with rear-wheel drive.
#include "platform/Template.h"

namespace rv::content {

inline constexpr const char* kPlayerTag = "Player";

Template PlayerCar();

}  // namespace rv::content
