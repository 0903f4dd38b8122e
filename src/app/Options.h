#pragma once
// The command line of roadvane.
#include <optional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/loop/GameLoop.h"
#include "platform/store/Store.h"

namespace rv::drivers {
class DriverRegistry;
}

namespace rv::app {

// A store key written before the first scene loads (--set KEY=VALUE).
struct StoreSetting {
  std::string key;
  StoredValue value;
};

// Pixels, each side within the window's limits.
struct WindowSize {
  int width = 0;
  int height = 0;
};

struct Options {
  bool help = false;
  bool version = false;  // print the version and exit
  bool headless = false;
  static constexpr int kMinFps = 10;  // below this the physics drops time a frame cannot hold
  static constexpr int kMaxFps = 240;
  std::optional<int> fps;         // simulated frames a second of a headless run; none: 60
  std::optional<long> frames;     // the run stops after this many frames
  std::optional<double> seconds;  // s of game time after which the run stops
  int scene = content::kStartScene;
  EngineConfig engine;  // --seed and --data-dir
  std::vector<StoreSetting> settings;
  std::string driver;                // a registered driver's name; empty: nobody drives
  std::string screenshot;            // PNG to write; empty: none
  long afterFrames = 0;              // the frame after which the screenshot is taken
  std::optional<long> benchFrames;   // frames to draw unpaced in a window, measuring the frame rate
  std::optional<WindowSize> window;  // none: the size the window had when the game last closed
  bool fullscreen = false;
  bool gles = false;       // draw with OpenGL ES 3.0, or not at all
  bool noAds = false;      // the house ads never load
  bool noGui = false;      // no HUD or pages: the frame rate without them
  std::string exportSave;  // write the save to this file instead of playing; empty: no
  std::string importSave;  // replace the save with this file's instead of playing; empty: no
  std::string telemetry;   // CSV of the last level's telemetry, written when the run ends; empty: none
  std::string replay;      // play this recorded run again instead of the game; empty: no
};

// `x` in the fewest digits that show it (2.5, 60, 0.001), as options and messages write numbers.
std::string Shortest(double x);

// Reads the arguments that follow the program name, checking scene and driver names against the
// registries. Null, with one line naming the problem in `error`, for a bad command line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, const SceneManager& scenes,
                                    const drivers::DriverRegistry& registry, std::string& error);

// What --help prints, with the scenes and drivers there are.
std::string UsageText(const SceneManager& scenes, const drivers::DriverRegistry& registry);

}  // namespace rv::app
