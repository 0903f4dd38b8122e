#pragma once
// A car's mileage as the run controller credits it when a run is saved. The car's tuning
// component (a layer above the level's run) carries it; the run reaches it through this type.
#include <string>

namespace rv {

struct CarMileage {
  virtual ~CarMileage() = default;

  float mileage = 0.0f;    // km
  std::string mileageKey;  // its key: the car's memory key + "Probeg"; empty: not kept
};

}  // namespace rv
