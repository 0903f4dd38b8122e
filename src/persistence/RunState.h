#pragma once
// The state one run of a level shares between its components: whether it runs, the in-level
// settings and how the HUD looks. The run controller (RunController) carries it and is its one writer; the
// car, the road and the HUD read it through the player car by this type, so that they need not know the run
// controller itself.
#include "persistence/HudLook.h"
#include "persistence/LevelSettings.h"

namespace rv {

struct RunState {
  static constexpr int kRunning = 0;
  static constexpr int kPaused = 1;
  static constexpr int kGameOver = 2;

  virtual ~RunState() = default;

  int runState = kRunning;  // kRunning, kPaused or kGameOver
  LevelSettings levelSettings;
  HudLook hudLook;
};

}  // namespace rv
