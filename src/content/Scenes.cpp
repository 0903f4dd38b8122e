#include "content/Scenes.h"

#include <memory>

#include "content/Autopilot.h"
#include "content/CrashDriver.h"
#include "content/BonusDriver.h"
#include "content/HardBrakeDriver.h"
#include "content/LaunchDriver.h"
#include "content/PauseDriver.h"
#include "content/Levels.h"
#include "content/StagesDriver.h"
#include "content/TestTrack.h"
#include "content/TouchDriver.h"
#include "platform/core/Driver.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace rv::content {

namespace {
// Scenes whose content is still to come: an empty stage under their final index and name.
struct StandIn {
  int index;
  const char* name;
};
constexpr StandIn kStandIns[] = {{kStartScene, "start"}, {kGarageScene, "garage"}};
}  // namespace

void RegisterScenes(SceneManager& scenes) {
  for (const auto& s : kStandIns) scenes.Register(s.index, s.name, [](Scene&) {});
  for (const LevelSpec& level : kLevels)
    scenes.Register(level.index, level.name, [level](Scene& scene) { BuildLevel(scene, level); });
  scenes.Register(kTestTrackScene, kTestTrackName, BuildTestTrack);
}

void RegisterDrivers(DriverRegistry& drivers) {
  drivers.Register("launch", [] { return std::make_unique<LaunchDriver>(); });
  drivers.Register("autopilot", [] { return std::make_unique<Autopilot>(); });
  drivers.Register("crash", [] { return std::make_unique<CrashDriver>(); });
  drivers.Register("pause", [] { return std::make_unique<PauseDriver>(); });
  drivers.Register("hardbrake", [] { return std::make_unique<HardBrakeDriver>(); });
  drivers.Register("stages", [] { return std::make_unique<StagesDriver>(); });
  drivers.Register("bonus", [] { return std::make_unique<BonusDriver>(); });
  drivers.Register("touch", [] { return std::make_unique<TouchDriver>(); });
  drivers.Register("touch-rhd", [] { return std::make_unique<TouchDriver>(true); });
  drivers.Register("touch-fps", [] { return std::make_unique<TouchDriver>(false, true); });
}

}  // namespace rv::content
