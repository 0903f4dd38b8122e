#include "content/SavedQuality.h"

#include "persistence/Keys.h"
#include "platform/Engine.h"

namespace rv::content {

namespace {
constexpr int kShadowsOn = 1;
}

void ApplySavedQuality(Engine& engine) {
  const Store& store = engine.store();
  if (store.HasKey(keys::kGraphic.name)) engine.quality().SetLevel(keys::Read(store, keys::kGraphic));
  if (store.HasKey(keys::kShadow.name)) engine.quality().SetShadows(keys::Read(store, keys::kShadow) == kShadowsOn);
}

}  // namespace rv::content
