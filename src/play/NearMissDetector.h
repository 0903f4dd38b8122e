#pragma once
// Near misses: the player's car passing a traffic car with little air between their sides, at
// speed, without touching it. A traffic car is followed only while the two bodies overlap along
// the player's car (it is beside it); when it leaves that stretch on the other end from the one it
// came in by, the car has been passed, and the pass is a near miss when the narrowest gap seen
// beside it was within kGap, the player's car was at kSpeed or more as the pass ended, and the two
// never touched. Each step costs a few dot products per traffic car.
#include <vector>

#include "platform/core/Math.h"

namespace rv {

class NearMissDetector {
 public:
  // Two cars centred in neighbouring lanes keep about 1.9 m between their sides: a near miss needs
  // the player to have squeezed past at about half of that.
  static constexpr float kGap = 1.0f;  // m between the sides, at most
  // Slower than this, passing close is parking, not daring.
  static constexpr float kSpeed = 60.0f / kMsToKmh;  // m/s

  // A car's box as the step sees it: its centre, its axes on the ground and half its size.
  struct Body {
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
  };
  struct Traffic {
    const void* id = nullptr;  // the car's object, told apart from the others by it
    Body body;
  };

  // One step: the player's car at `speed` m/s, and every traffic car there is now. The number of
  // near misses the step completed.
  int Step(const Body& player, float speed, const std::vector<Traffic>& traffic);
  // The car `id` touched the player's car: passing it is no near miss.
  void Touched(const void* id);

 private:
  struct Beside {
    const void* id;
    bool cameFromAhead;
    float narrowestGap;  // m
  };
  // Whether `car` is beside `player`; where it is along and across the player's car.
  static bool IsBeside(const Body& player, const Body& car, float& along, float& gap);
  bool WasTouched(const void* id) const;

  std::vector<Beside> beside_;
  std::vector<const void*> touched_;  // cars that touched the player's car and are still about
};

}  // namespace rv
