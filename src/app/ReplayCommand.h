#pragma once
// --replay FILE: plays a recorded level run again. Headless it checks the run against its file
// (the state hash of every second, the car at every keyframe, the run's end) and prints the run's
// JSON line; in a window it shows the run with its cameras, and the keys pause it (space), change
// its speed (up and down: 0.25x to 4x), switch the camera (c) and scrub to the next or the last
// keyframe (right and left; back is the run simulated again from its start with nothing drawn), as
// the buttons of its bar (ReplayBar) do.
// The playback has a store of its own, in a folder made for it and removed after: it plays with
// the recorded settings, whatever the player's store holds, and credits the player nothing.
#include "app/Options.h"

namespace rv::app {

// A drive given (only the playback controls drive plays here) presses the window's controls.
int RunReplay(const Options& options, const drivers::DriverRegistry& registry);

}  // namespace rv::app
