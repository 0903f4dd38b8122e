#pragma once
// Every scene of the game and every scripted driver, as the app registers them.
#include "garage/Garage.h"

namespace rv {
class SceneManager;
class DriverRegistry;
}  // namespace rv

namespace rv::content {

// Scene indices of the game.
inline constexpr int kStartScene = 0;
inline constexpr int kGarageScene = kGarageSceneIndex;
inline constexpr int kFirstLevelScene = 2;
inline constexpr int kBonusScene = 6;

void RegisterScenes(SceneManager& scenes);
void RegisterDrivers(DriverRegistry& drivers);

}  // namespace rv::content
