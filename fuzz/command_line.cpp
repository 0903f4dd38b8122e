// The command line on any arguments: the input split at NUL bytes. The parser must refuse with a
// message or give options that hang together.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "content/Scenes.h"
#include "drivers/Driver.h"
#include "drivers/Drivers.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rv::SceneManager scenes;
  static rv::drivers::DriverRegistry drivers;
  static const bool registered =
      (rv::content::RegisterScenes(scenes), rv::drivers::RegisterDrivers(drivers), true);
  (void)registered;
  std::vector<std::string> args;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::string error;
  const auto options = rv::app::ParseOptions(args, scenes, drivers, error);
  if (!options && error.empty()) std::abort();
  if (options && !options->help) {
    // The run turns seconds into a whole number of frames; that number must fit.
    const double frames = options->seconds ? *options->seconds / rv::Time::kHeadlessFrameStep : 1.0;
    if (!(frames >= 1.0 && frames < static_cast<double>(LONG_MAX))) std::abort();
    if (options->frames && *options->frames < 1) std::abort();
    if (!options->screenshot.empty() && options->afterFrames < 1) std::abort();
  }
  return 0;
}
