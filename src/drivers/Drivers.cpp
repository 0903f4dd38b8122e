#include "drivers/Drivers.h"

#include <memory>

#include "content/Scenes.h"
#include "content/road/Levels.h"
#include "content/road/TestTrack.h"
#include "drivers/Autopilot.h"
#include "drivers/BonusDriver.h"
#include "drivers/ChartDriver.h"
#include "drivers/ControlsDriver.h"
#include "drivers/CalibrateDriver.h"
#include "drivers/CrashDriver.h"
#include "drivers/Driver.h"
#include "drivers/GarageTour.h"
#include "drivers/HardBrakeDriver.h"
#include "drivers/HudPicture.h"
#include "drivers/JourneyDriver.h"
#include "drivers/LaunchDriver.h"
#include "drivers/PauseDriver.h"
#include "drivers/ReplayControlsDrive.h"
#include "drivers/StagesDriver.h"
#include "drivers/TouchDriver.h"
#include "drivers/TuningTour.h"

namespace rv::drivers {

namespace {

constexpr int kGarageLookFrames = 40;  // frames the look tour stays on each screen

using Scenes = DriverRegistry::Scenes;
// The drives that load the test track themselves start anywhere.
const Scenes kAnywhere;
// The garage's drives go there from the start scene, or begin in it.
const Scenes kToTheGarage = {content::kStartScene, content::kGarageScene};
const Scenes kBonusLevel = {content::kBonusScene};

// Every level with a road, the bonus level among them.
Scenes Levels() {
  Scenes levels;
  for (const content::LevelSpec& level : content::kLevels) levels.push_back(level.index);
  return levels;
}

}  // namespace

void RegisterDrivers(DriverRegistry& drivers) {
  const Scenes levels = Levels();
  Scenes carScenes = levels;  // where a player car stands
  carScenes.push_back(content::kTestTrackScene);
  drivers.Register("launch", kAnywhere, [] { return std::make_unique<LaunchDriver>(); });
  drivers.Register("autopilot", levels, [] { return std::make_unique<Autopilot>(); });
  drivers.Register("crash", levels, [] { return std::make_unique<CrashDriver>(); });
  drivers.Register("crash-impact", levels,
                   [] { return std::make_unique<CrashDriver>(CrashDriver::kImpactPictureFrames); });
  drivers.Register("chart", levels, [] { return std::make_unique<ChartDriver>(); });
  drivers.Register("pause", levels, [] { return std::make_unique<PauseDriver>(); });
  drivers.Register("calibrate", levels, [] { return std::make_unique<CalibrateDriver>(); });
  drivers.Register("hud-look", levels, [] { return std::make_unique<HudPicture>(true); });
  drivers.Register("hud-look-slow", levels, [] { return std::make_unique<HudPicture>(false); });
  drivers.Register("garage-tour", kToTheGarage, [] { return std::make_unique<GarageTour>(); });
  drivers.Register("quick-taps", kToTheGarage, [] { return GarageTour::QuickTaps(); });
  drivers.Register("tuning-tour", kToTheGarage, [] { return std::make_unique<TuningTour>(); });
  drivers.Register("garage-look", kToTheGarage,
                   [] { return std::make_unique<GarageTour>(kGarageLookFrames); });
  drivers.Register("save-tour", kToTheGarage, [] { return GarageTour::SaveTour(kGarageLookFrames); });
  drivers.Register("ghost-race", kToTheGarage, [] { return GarageTour::GhostRace(); });
  drivers.Register("todays-road", kToTheGarage, [] { return GarageTour::TodaysRoad(); });
  // Only a windowed playback (--replay) runs it, wherever its run was.
  drivers.Register(kReplayControlsDrive, kAnywhere, [] { return std::make_unique<ReplayControlsDrive>(); });
  drivers.Register("sound-tab", kToTheGarage, [] { return GarageTour::SoundTab(kGarageLookFrames); });
  drivers.Register("hardbrake", carScenes, [] { return std::make_unique<HardBrakeDriver>(); });
  drivers.Register("stages", kAnywhere, [] { return std::make_unique<StagesDriver>(); });
  drivers.Register("bonus", kBonusLevel, [] { return std::make_unique<BonusDriver>(); });
  drivers.Register("bonus-approach", kBonusLevel,
                   [] { return std::make_unique<BonusDriver>(BonusDriver::Picture::Approach); });
  drivers.Register("bonus-fare", kBonusLevel,
                   [] { return std::make_unique<BonusDriver>(BonusDriver::Picture::Fare); });
  drivers.Register("journey", kToTheGarage, [] { return std::make_unique<JourneyDriver>(); });
  drivers.Register("touch", levels, [] { return std::make_unique<TouchDriver>(); });
  drivers.Register("touch-rhd", levels, [] { return std::make_unique<TouchDriver>(true); });
  drivers.Register("touch-fps", levels, [] { return std::make_unique<TouchDriver>(false, true); });
  constexpr bool kNeedsWindow = true;  // the virtual gamepad
  drivers.Register(
      "controls", kToTheGarage, [] { return std::make_unique<ControlsDriver>(false); }, kNeedsWindow);
  drivers.Register(
      "controls-kept", kToTheGarage, [] { return std::make_unique<ControlsDriver>(true); }, kNeedsWindow);
}

}  // namespace rv::drivers
