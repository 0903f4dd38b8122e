#include "app/SavedWindow.h"

#include <algorithm>

#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/device/GamepadMappings.h"
#include "platform/store/Store.h"

namespace rv::app {

WindowConfig SavedWindow(const Options& options, const Store& store) {
  WindowConfig config;
  config.fullscreen = options.fullscreen;
  config.gamepadMappings = options.engine.dataFolder() + "/" + kGamepadMappingsFile;
  config.gl = options.gles                                                    ? WindowConfig::Gl::Es
              : keys::ReadChoice(store, keys::kGles, keys::kGlesChoices) == 1 ? WindowConfig::Gl::EsOrDesktop
                                                                              : WindowConfig::Gl::Desktop;
  if (options.window) {
    config.width = options.window->width;
    config.height = options.window->height;
    return config;
  }
  const int width = keys::Read(store, keys::kWindowWidth);
  const int height = keys::Read(store, keys::kWindowHeight);
  if (width == keys::kWindowWidth.defaultValue && height == keys::kWindowHeight.defaultValue) return config;
  if (!WindowConfig::SizeFits(width, height)) {
    log::Warning("store: the remembered window size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is out of range; opening " + std::to_string(config.width) + "x" +
                 std::to_string(config.height));
    return config;
  }
  config.width = width;
  config.height = height;
  return config;
}

void RememberWindow(int width, int height, Store& store) {
  keys::Write(store, keys::kWindowWidth, std::clamp(width, WindowConfig::kMinSide, WindowConfig::kMaxSide));
  keys::Write(store, keys::kWindowHeight, std::clamp(height, WindowConfig::kMinSide, WindowConfig::kMaxSide));
}

}  // namespace rv::app
