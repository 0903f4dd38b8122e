#pragma once
// The run of the level on screen, as the drives find it: its run controller, which they read.
namespace rv {
class Engine;
class RunController;
}  // namespace rv

namespace rv::drivers {

// The run controller of the running scene, or null.
RunController* RunOf(Engine& engine);

}  // namespace rv::drivers
