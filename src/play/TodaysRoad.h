#pragma once
// Today's road: one road a day for every player, its run seed made of the local date alone.
#include <cstdint>

namespace rv::todays_road {

// The local date as yyyymmdd.
int LocalDay();
uint32_t SeedOf(int day);

}  // namespace rv::todays_road
