#pragma once
// The game's one random generator. Seeded from --seed, and again as each level run starts, so a run
// can be repeated exactly.
#include <cstdint>
#include <random>

namespace rv {

// A seed made of two numbers, well spread even for neighbouring inputs (the runs of a session, the
// days of a calendar): nearby seeds must not give nearby roads.
uint32_t MixSeed(uint32_t a, uint32_t b);

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // The next raw 32 bits: the seed of a stream of its own.
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  // Integer in [min, max): max itself is never returned; min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace rv
