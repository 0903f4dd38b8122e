#pragma once
// What the run's screens may ask of the run when the player presses and chooses; the run
// controller answers.
#include "persistence/LevelSettings.h"

namespace rv {

class RunCommands {
 public:
  virtual ~RunCommands() = default;

  // Credits this GUI pass's earnings; true when the fare caption is shown in it.
  virtual bool UpdateEarnings() = 0;
  // Next camera view, applied.
  virtual void Cam() = 0;
  virtual void PauseRun() = 0;
  virtual void ResumeRun() = 0;
  virtual void ExitToGarage() = 0;
  virtual void RestartLevel() = 0;
  // The settings page's choices, taken at once.
  virtual void ChangeSettings(const LevelSettings& settings) = 0;
  // The phone's pose now becomes tilt steering's neutral pose, if it is one.
  virtual void CalibrateTilt() = 0;
};

}  // namespace rv
