#include "drivers/CrashDriver.h"

#include "drivers/RunFigures.h"
#include "play/RunController.h"

namespace rv::drivers {

CrashDriver::CrashDriver() {
  // A calm stretch first, so the run has a distance worth some XP; then it stops minding the cars.
  AddStep(DriveFor(kCalmSeconds));
  AddStep(Note([this](RunController&, nlohmann::json&) {
    autopilot_.brakesForTraffic = false;
    autopilot_.cruiseKmh = kCrashCruiseKmh;
  }));
  AddStep(DriveFor(kGiveUpSeconds));
  AddStep(Note([this](RunController& controller, nlohmann::json& seen) {
    const RunFigures run = FiguresOf(controller);
    seen["paus"] = run.runState;
    seen["plus_mony"] = run.plusMoney;
    seen["metr"] = run.runDistance;
    seen["traff"] = run.trafficDensity;
    // What leaving must store: the old values plus this run's, truncated.
    seen["expected_money"] = run.money + TruncatedMoney(run.plusMoney);
    seen["expected_xp"] =
        run.experience + run.trafficDensity * static_cast<int>(static_cast<float>(run.runDistance) *
                                                               RunController::kRunDistanceFactor);
    if (run.runState != RunState::kGameOver) Stop();  // no crash in time: nothing to leave by
  }));
  AddStep(Hold(kLongShowFrames));
  AddStep(Tap(Text(&LevelTexts::backToGarageLabel)));
  AddStep(ArriveInGarage());
  AddStep(Hold(kLongShowFrames));  // the full-screen ad over the garage
}

}  // namespace rv::drivers
