#include "persistence/HudLook.h"

#include <algorithm>

#include "persistence/Keys.h"

namespace rv {

namespace {
constexpr float kPercent = 100.0f;
}

HudLook HudLook::Load(const Store& store) {
  HudLook look;
  look.scalePercent = keys::ReadChoice(store, keys::kHudScale, keys::kHudScales);
  look.colourVision = keys::ReadChoice(store, keys::kColourVision, keys::kSwitch) == 1;
  look.safeAreaPercent = keys::ReadChoice(store, keys::kSafeArea, keys::kSafeAreas);
  return look;
}

float HudLook::scale() const { return static_cast<float>(scalePercent) / kPercent; }

float HudLook::ScaleIn(int width, int height) const {
  if (height <= 0) return scale();
  const float room = static_cast<float>(width) / (kWidthAtUsualSize * static_cast<float>(height));
  return std::min(scale(), std::max(1.0f, room));
}

int HudLook::SafeMargin(int windowWidth) const {
  return static_cast<int>(static_cast<float>(windowWidth) * static_cast<float>(safeAreaPercent) / kPercent);
}

}  // namespace rv
