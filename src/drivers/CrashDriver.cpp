#include "drivers/CrashDriver.h"

#include "play/RunController.h"

namespace rv::content {

CrashDriver::CrashDriver() {
  // A calm stretch first, so the run has a distance worth some XP; then it stops minding the cars.
  AddStep(DriveFor(kCalmSeconds));
  AddStep(Note([this](RunController&, nlohmann::json&) {
    autopilot_.brakesForTraffic = false;
    autopilot_.cruiseKmh = kCrashCruiseKmh;
  }));
  AddStep(DriveFor(kGiveUpSeconds));
  AddStep(Note([this](RunController& run, nlohmann::json& seen) {
    seen["paus"] = run.paus;
    seen["plus_mony"] = run.PlusMony;
    seen["metr"] = run.metr;
    const int traff = run.TrafficDensity();
    seen["traff"] = traff;
    // What leaving must store: the old values plus this run's, truncated.
    seen["expected_money"] = run.money + TruncatedMoney(run.PlusMony);
    seen["expected_xp"] = run.experience + traff * static_cast<int>(static_cast<float>(run.metr) *
                                                                    RunController::kRunDistanceFactor);
    if (run.paus != RunState::kGameOver) Stop();  // no crash in time: nothing to leave by
  }));
  AddStep(Hold(kLongShowFrames));
  AddStep(Tap(Text(&LevelTexts::CoBack)));
  AddStep(ArriveInGarage());
  AddStep(Hold(kLongShowFrames));  // the full-screen ad over the garage
}

}  // namespace rv::content
