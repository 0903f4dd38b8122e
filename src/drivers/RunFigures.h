#pragma once
// What the drives read of a level's run, taken from its run controller in this one place.
namespace rv {
class Engine;
class RunController;
}  // namespace rv

namespace rv::drivers {

struct RunFigures {
  int runState = 0;        // RunState::kRunning, kPaused or kGameOver
  float plusMoney = 0.0f;  // money earned in the run
  int runDistance = 0;     // distance of the run, hundreds of metres
  int trafficDensity = 0;  // the level's traffic density; 0 without a road generator
  int lanes = 0;           // of the level's road; 0 without a road generator
  bool bonus = false;      // the bonus level
  int money = 0;           // the player's, as the run loaded it
  int experience = 0;      // the player's raw XP, as the run loaded it
};

// The run controller of the running scene, or null.
RunController* RunOf(Engine& engine);
RunFigures FiguresOf(const RunController& run);

}  // namespace rv::drivers
