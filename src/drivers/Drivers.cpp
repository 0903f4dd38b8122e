#include "drivers/Drivers.h"

#include <memory>

#include "drivers/Autopilot.h"
#include "drivers/BonusDriver.h"
#include "drivers/CrashDriver.h"
#include "drivers/Driver.h"
#include "drivers/GarageTour.h"
#include "drivers/HardBrakeDriver.h"
#include "drivers/JourneyDriver.h"
#include "drivers/LaunchDriver.h"
#include "drivers/PauseDriver.h"
#include "drivers/StagesDriver.h"
#include "drivers/TouchDriver.h"
#include "drivers/TuningTour.h"

namespace rv::drivers {

namespace {
constexpr int kGarageLookFrames = 40;  // frames the look tour stays on each screen
}  // namespace

void RegisterDrivers(DriverRegistry& drivers) {
  drivers.Register("launch", [] { return std::make_unique<LaunchDriver>(); });
  drivers.Register("autopilot", [] { return std::make_unique<Autopilot>(); });
  drivers.Register("crash", [] { return std::make_unique<CrashDriver>(); });
  drivers.Register("crash-impact",
                   [] { return std::make_unique<CrashDriver>(CrashDriver::kImpactPictureFrames); });
  drivers.Register("pause", [] { return std::make_unique<PauseDriver>(); });
  drivers.Register("garage-tour", [] { return std::make_unique<GarageTour>(); });
  drivers.Register("tuning-tour", [] { return std::make_unique<TuningTour>(); });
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
  drivers.Register("touch-fps", [] { return std::make_unique<TouchDriver>(false, true); });
}

}  // namespace rv::drivers
