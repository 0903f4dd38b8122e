#include "drivers/CrashDriver.h"

#include <string>

#include "platform/core/Time.h"
#include "play/RunController.h"

namespace rv::drivers {

CrashDriver::CrashDriver(int pictureAfterFrames) : CrashDriver(UntilGameOver{}) {
  this->pictureAfterFrames = pictureAfterFrames;
  AddStep(Hold(kLongShowFrames));
  AddStep(Tap(Text(&LevelTexts::backToGarageLabel)));
  AddStep(ArriveInGarage());
  AddStep(Hold(kLongShowFrames));  // the full-screen ad over the garage
}

CrashDriver::CrashDriver(UntilGameOver) {
  // A calm stretch first, so the run has a distance worth some XP; then it stops minding the cars.
  AddStep(DriveFor(kCalmSeconds));
  AddStep(Note([this](RunController& run, nlohmann::json& seen) {
    // What the calm stretch earned per second of level time, the same at any frame rate.
    seen["calm_earnings_per_second"] = run.PlusMoney / run.time().timeSinceLevelLoad;
    autopilot_.brakesForTraffic = false;
    autopilot_.cruiseKmh = kCrashCruiseKmh;
  }));
  AddStep(DriveFor(kGiveUpSeconds));
  AddStep(Note([this](RunController& run, nlohmann::json& seen) {
    const int traffic = run.TrafficDensity();
    seen["paus"] = run.runState;
    seen["plus_mony"] = run.PlusMoney;
    seen["metr"] = run.runDistance;
    seen["traff"] = traffic;
    // What leaving must store: the old values plus this run's, truncated.
    seen["expected_money"] = run.money + run.moneyEarned();
    seen["expected_xp"] = run.experience + traffic * static_cast<int>(static_cast<float>(run.runDistance) *
                                                                      RunController::kRunDistanceFactor);
    if (run.runState != RunState::kGameOver)
      Fail("no crash in " + std::to_string(static_cast<int>(kGiveUpSeconds)) +
           " s of driving into the traffic (traffic density " + std::to_string(traffic) + ")");
  }));
}

}  // namespace rv::drivers
