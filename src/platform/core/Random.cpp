#include "platform/core/Random.h"

namespace rv {

uint32_t MixSeed(uint32_t a, uint32_t b) {
  // SplitMix64's finaliser over both numbers side by side.
  uint64_t z = (static_cast<uint64_t>(a) << 32 | b) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(z ^ (z >> 31));
}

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
