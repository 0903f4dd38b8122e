#include "drivers/PauseDriver.h"

#include "play/RunController.h"

namespace rv::drivers {

PauseDriver::PauseDriver() {
  AddStep(DriveFor(kDriveSeconds));
  AddStep(PressBack());
  AddStep(Note([](RunController& run, nlohmann::json& seen) { seen["paus_reached"] = run.runState; }));
  AddStep(Hold());
  AddStep(Tap(Text(&LevelTexts::Setting)));
  AddStep(DragSlider(true));
  for (auto toggle : {&LevelTexts::turnSignalsLabel, &LevelTexts::handbrake, &LevelTexts::cameraSwayLabel,
                      &LevelTexts::launchTimer})
    AddStep(Tap(Text(toggle), GuiControl::Toggle));
  AddStep(Tap([this] { return run() ? run()->texts.controlTypes[1] : std::string(); }, GuiControl::Toolbar));
  AddStep(Tap([this] { return run() ? run()->texts.turns[1] : std::string(); }, GuiControl::Toolbar));
  AddStep(Hold());
  AddStep(Tap(Text(&LevelTexts::ok)));
  AddStep(Note([](RunController& run, nlohmann::json& seen) {
    const LevelSettings& m = run.levelSettings;
    seen["memory_written"] = {{"acc", m.tiltSteering},        {"kRule", m.steerSensitivity},
                              {"povorotniki", m.turnSignals}, {"Rucka", m.handbrakeButton},
                              {"turns", m.roadTurns},         {"Acam", m.cameraSway},
                              {"Rgon", m.launchTimer}};
  }));
  AddStep(PressBack());  // resume
  AddStep(DriveFor(kDriveSeconds));
  AddStep(PressBack());
  AddStep(Tap(Text(&LevelTexts::Garage)));
  AddStep(ArriveInGarage());
}

}  // namespace rv::drivers
