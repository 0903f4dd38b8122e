#pragma once
// The level's widget canvas with the touch controls and the dashboard lamps, laid out for the
// screen the level starts on: steering arrows under the left thumb, pedals under the right, the
// turn signals and the ABS and ESP lamps above the arrows, the gear lever beside the pedals.
namespace rv {
class Scene;
class DrivingControls;
}  // namespace rv

namespace rv::content {

DrivingControls* AddTouchControls(Scene& scene);

}  // namespace rv::content
