// roadvane: the game, in a window or headless.
#include <cstdio>
#include <cstdlib>

#include "app/Options.h"
#include "app/ReplayCommand.h"
#include "app/Runner.h"
#include "app/SaveCommand.h"
#include "content/Scenes.h"
#include "drivers/Driver.h"
#include "drivers/Drivers.h"
#include "platform/core/Device.h"
#include "platform/core/SceneManager.h"

#ifdef __ANDROID__
// SDL's activity starts the game through SDL_main, which this header makes of main.
#include <SDL_main.h>
#include <SDL_system.h>
#endif

int main(int argc, char** argv) {
#ifdef __ANDROID__
  // A phone has no XDG folders: the game's data lives in the app's own private folder.
  if (const char* folder = SDL_AndroidGetInternalStoragePath()) setenv("XDG_DATA_HOME", folder, 0);
#endif
  // The registries the command line is checked against; the run registers the scenes again into
  // its own engine.
  rv::SceneManager scenes;
  rv::content::RegisterScenes(scenes);
  rv::drivers::DriverRegistry drivers;
  rv::drivers::RegisterDrivers(drivers);

  std::string error;
  const auto options = rv::app::ParseOptions({argv + 1, argv + argc}, scenes, drivers, error);
  if (!options) {
    std::fprintf(stderr, "roadvane: %s\n%s", error.c_str(), rv::app::UsageText(scenes, drivers).c_str());
    return rv::app::kExitBadOption;
  }
  if (options->help) {
    std::fputs(rv::app::UsageText(scenes, drivers).c_str(), stdout);
    return rv::app::kExitOk;
  }
  if (options->version) {
    // The info tab shows the same version text.
    std::printf("roadvane %s\n", rv::Device::version());
    return rv::app::kExitOk;
  }
  if (!options->exportSave.empty() || !options->importSave.empty()) return rv::app::RunSaveCommand(*options);
  if (!options->replay.empty()) return rv::app::RunReplay(*options, drivers);
  return rv::app::Run(*options, drivers);
}
