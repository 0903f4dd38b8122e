#pragma once
// The state one run of a level shares between its components: whether it runs, what kind of level
// it is, the passenger reward waiting to be credited and the in-level settings. The run controller
// (RunController) carries it; the car, the road and the HUD reach it through the player car
// by this type, so that they need not know the run controller itself.
#include "persistence/LevelSettings.h"

namespace rv {

struct RunState {
  static constexpr int kRunning = 0;
  static constexpr int kPaused = 1;
  static constexpr int kGameOver = 2;

  virtual ~RunState() = default;

  int paus = kRunning;  // kRunning, kPaused or kGameOver
  bool bonus = false;   // set per level scene: passengers, a time limit, no game over on collision
  int BonusMony = 0;    // passenger reward waiting to be credited
  LevelSettings Memory;
};

}  // namespace rv
