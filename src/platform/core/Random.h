#pragma once
// The game's one random generator. Seeded once per run (--seed), so a run can be repeated exactly.
#include <cstdint>
#include <random>

namespace rv {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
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
