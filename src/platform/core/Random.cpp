#include "platform/core/Random.h"

namespace rv {

// Our own mapping instead of std's distributions, whose results differ between library versions.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

float Random::Range(float min, float max) {
  const float t = static_cast<float>(engine_()) / static_cast<float>(std::mt19937::max());
  return min + (max - min) * t;
}

}  // namespace rv
