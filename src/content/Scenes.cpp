/*
 * Fills the two tables from which the program picks what to run: scenes by index and name, and
 * drivers by name. Nothing is built here; each entry holds a function that builds its scene or
 * creates its driver when called. Several driver names share one class and differ only in the
 * constructor arguments.
 */
#include "content/Scenes.h"

#include <memory>

#include "content/Autopilot.h"
#include "content/BonusDriver.h"
#include "content/CrashDriver.h"
#include "content/GarageScene.h"
#include "content/GarageTour.h"
#include "content/HardBrakeDriver.h"
#include "content/JourneyDriver.h"
#include "content/LaunchDriver.h"
#include "content/Levels.h"
#include "content/PauseDriver.h"
#include "content/StagesDriver.h"
#include "content/StartScreen.h"
#include "content/TestTrack.h"
#include "content/TouchDriver.h"
#include "content/TuningTour.h"
#include "platform/core/Driver.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace rv::content {

namespace {
constexpr int kGarageLookFrames = 40;  // frames the look tour stays on each screen
}  // namespace

void RegisterScenes(SceneManager& scenes) {
  scenes.Register(kStartScene, "start", BuildStart);
  scenes.Register(kGarageScene, "garage", BuildGarage);
  // The index and name come from the level's own entry, so a level added to kLevels is registered
  // without a change here. The lambda captures the entry by value and so does not depend on the
  // loop variable.
  for (const LevelSpec& level : kLevels)
    scenes.Register(level.index, level.name, [level](Scene& scene) { BuildLevel(scene, level); });
  scenes.Register(kTestTrackScene, kTestTrackName, BuildTestTrack);
}

// Each factory call returns a new driver owned by the caller, so no progress carries over from an
// earlier one.
void RegisterDrivers(DriverRegistry& drivers) {
  drivers.Register("launch", [] { return std::make_unique<LaunchDriver>(); });
  drivers.Register("autopilot", [] { return std::make_unique<Autopilot>(); });
  drivers.Register("crash", [] { return std::make_unique<CrashDriver>(); });
  drivers.Register("pause", [] { return std::make_unique<PauseDriver>(); });
  drivers.Register("garage-tour", [] { return std::make_unique<GarageTour>(); });
  drivers.Register("tuning-tour", [] { return std::make_unique<TuningTour>(); });
  // The same class as the garage tour, with its frame count given explicitly.
  drivers.Register("garage-look", [] { return std::make_unique<GarageTour>(kGarageLookFrames); });
  drivers.Register("hardbrake", [] { return std::make_unique<HardBrakeDriver>(); });
  drivers.Register("stages", [] { return std::make_unique<StagesDriver>(); });
  drivers.Register("bonus", [] { return std::make_unique<BonusDriver>(); });
  drivers.Register("bonus-approach",
                   [] { return std::make_unique<BonusDriver>(BonusDriver::Picture::Approach); });
  drivers.Register("bonus-fare", [] { return std::make_unique<BonusDriver>(BonusDriver::Picture::Fare); });
  drivers.Register("journey", [] { return std::make_unique<JourneyDriver>(); });
  drivers.Register("touch", [] { return std::make_unique<TouchDriver>(); });
  drivers.Register("touch-rhd", [] { return std::make_unique<TouchDriver>(true); });
  // The first flag has to be written out to reach the second.
  drivers.Register("touch-fps", [] { return std::make_unique<TouchDriver>(false, true); });
}

}  // namespace rv::content
