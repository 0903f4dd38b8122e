#pragma once
// --export-save and --import-save: the save written to a file or read back, with no game played.
#include "app/Options.h"

namespace rv::app {

// Does what `options` ask of the save in their data folder and says it in one line: what was
// written or read on stdout, or the fault on stderr. Returns the exit code.
int RunSaveCommand(const Options& options);

}  // namespace rv::app
