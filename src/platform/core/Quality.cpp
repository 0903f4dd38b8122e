#include "platform/core/Quality.h"

#include <algorithm>

namespace rv {

const std::array<QualityLevel, Quality::kLevelCount>& Quality::Levels() {
  // Small shadow maps at the low end keep the software renderer fast; the top levels spend texels
  // on distance and filtering instead.
  static const std::array<QualityLevel, kLevelCount> levels{{
      {"very low", 256, 20.0f, 1, 1.0f, 0},
      {"low", 512, 30.0f, 1, 1.0f, 1},
      {"medium", 1024, 45.0f, 4, 1.0f, 2},
      {"high", 2048, 65.0f, 4, 1.0f, 4},
      {"very high", 2048, 90.0f, 4, 1.5f, 4},
  }};
  return levels;
}

void Quality::SetLevel(int level) { level_ = std::clamp(level, 0, kLevelCount - 1); }

}  // namespace rv
