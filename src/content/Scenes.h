#pragma once
// Every scene of the game, as the app registers them.
#include "garage/Garage.h"

namespace rv {
class SceneManager;
}  // namespace rv

namespace rv::content {

// Scene indices of the game.
inline constexpr int kStartScene = 0;
inline constexpr int kGarageScene = kGarageSceneIndex;
inline constexpr int kFirstLevelScene = 2;
inline constexpr int kBonusScene = 6;

void RegisterScenes(SceneManager& scenes);

}  // namespace rv::content
