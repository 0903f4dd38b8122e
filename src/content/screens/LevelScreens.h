#pragma once
// What a level's screens need on the player car: the run controller's skin and ad units, and the
// 0-100 timer with the reference time the car carries until its tuning writes one.
#include <memory>

namespace rv {
class GameObject;
class GuiSkin;
class RunController;
}  // namespace rv

namespace rv::content {

inline constexpr float kReferenceZeroTo100 = 8.0f;  // s, 0-100 km/h of the stock car

// The look of the HUD, the pause and settings pages and the game-over screen: rounded translucent
// panels with strong text, readable on a summer road and on snow alike.
std::shared_ptr<GuiSkin> LevelSkin();

void AddLevelScreens(GameObject& car, RunController& run);

}  // namespace rv::content
