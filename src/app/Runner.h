#pragma once
// One run of the game, in a window or headless, ending with one JSON line of what it measured.
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"

namespace rv::app {

inline constexpr int kExitOk = 0;
// No display, a screenshot that could not be written, a drive that failed or was stopped before its end.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadOption = 2;

// One line on stderr, "roadvane: " first.
void PrintError(const std::string& message);
// The run's closing JSON line on stdout; text that is not UTF-8 must not cost the run its report.
void PrintReport(const nlohmann::json& report);

// Runs the game as `options` say and prints the closing JSON line on stdout; returns the exit code.
int Run(const Options& options, const drivers::DriverRegistry& registry);

}  // namespace rv::app
