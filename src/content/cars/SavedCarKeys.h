#pragma once
// The keys the cars keep in the store, as a save file is checked against them.
#include "persistence/SaveFile.h"

namespace rv::content {

// Every catalogue car's bought flag, in the garage's order, and the tuning key of every car the
// player drives, the bonus level's taxis included.
SavedCars SavedCarKeys();

}  // namespace rv::content
