#pragma once
// The state one run of a level shares between its components: whether it runs, the passenger
// reward waiting to be credited and the in-level settings. The run controller (RunController)
// carries it and is its one writer; the car, the road and the HUD read it through the player car
// by this type, so that they need not know the run controller itself. What happens on the road
// that the run must hear of reaches the controller through FareCollector.
#include "persistence/LevelSettings.h"

namespace rv {

struct RunState {
  static constexpr int kRunning = 0;
  static constexpr int kPaused = 1;
  static constexpr int kGameOver = 2;

  virtual ~RunState() = default;

  int runState = kRunning;  // kRunning, kPaused or kGameOver
  int BonusMoney = 0;       // passenger reward waiting to be credited
  LevelSettings levelSettings;
};

// Where a pick-up point pays the fare of the passengers it gave up.
class FareCollector {
 public:
  virtual ~FareCollector() = default;
  virtual void CollectFare(int fare) = 0;
};

}  // namespace rv
