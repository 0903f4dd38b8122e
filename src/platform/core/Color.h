#pragma once
// Colours: four floats r, g, b, a in 0..1. glm's vec4 names its parts r, g, b, a as well.
#include "platform/core/Math.h"

namespace rv {

using Color = Vec4;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// A colour given as 0..255 per channel, as the garage writes them.
inline Color ColorFromBytes(int r, int g, int b, int a = 255) {
  return Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) /
         255.0f;
}

}  // namespace rv
