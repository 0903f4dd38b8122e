#pragma once
// One run of the game, in a window or headless, ending with one JSON line of what it measured.
#include "app/Options.h"

namespace rv::app {

inline constexpr int kExitOk = 0;
// No display, a screenshot that could not be written, a drive that failed or was stopped before its end.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadOption = 2;

// Runs the game as `options` say and prints the closing JSON line on stdout; returns the exit code.
int Run(const Options& options, const drivers::DriverRegistry& registry);

}  // namespace rv::app
