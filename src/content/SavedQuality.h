#pragma once
// The saved quality level and shadows put into the engine, for runs that start a scene directly:
// in the game the garage applies them before any level, and without it a level would draw at the
// engine's default level whatever the player chose.
namespace rv {
class Engine;
}

namespace rv::content {

// Only the settings that are stored are applied; absent ones leave the engine as it is.
void ApplySavedQuality(Engine& engine);

}  // namespace rv::content
