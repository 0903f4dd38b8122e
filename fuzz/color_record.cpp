// The colour record as the garage reads it from the store: any text. A record it reads must write
// and read back as the same floats, bit for bit (NaN and the infinities have no JSON form).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "persistence/ColorRecord.h"
#include "platform/core/Log.h"

namespace {
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rv::log::SetListener([](rv::log::Level, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto c = rv::ColorRecord::Decode(std::string(reinterpret_cast<const char*>(data), size));
  if (!c) return 0;
  const float channels[] = {c->r, c->g, c->b, c->a};
  for (float f : channels)
    if (!std::isfinite(f)) return 0;
  const auto again = rv::ColorRecord::Decode(c->Encode());
  if (!again || !SameBits(again->r, c->r) || !SameBits(again->g, c->g) || !SameBits(again->b, c->b) ||
      !SameBits(again->a, c->a))
    std::abort();
  return 0;
}
