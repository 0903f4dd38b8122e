#include "content/SavedQuality.h"

#include "persistence/Keys.h"
#include "platform/core/Engine.h"

namespace rv::content {

namespace {
constexpr int kShadowsOn = 1;
}

void ApplySavedQuality(Engine& engine) {
  // Nothing stored reads as the readers' defaults, as in a level.
  const Store& store = engine.store();
  engine.quality().SetLevel(keys::Read(store, keys::kGraphic));
  engine.quality().SetShadows(keys::Read(store, keys::kShadow) == kShadowsOn);
}

}  // namespace rv::content
