#pragma once
// The saved quality level and shadows put into the engine when a drawn scene starts, so the scene
// draws as the player chose even when it is started directly, without the garage.
namespace rv {
class Engine;
}

namespace rv::content {

// Settings that are not stored read as their readers' defaults (quality 0, shadows off).
void ApplySavedQuality(Engine& engine);

}  // namespace rv::content
