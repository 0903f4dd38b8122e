#pragma once
// What the run's screens read of the run as they draw it: its state and settings, its texts and
// its figures. The run controller implements it. Each figure is read at the moment it is drawn, so
// that what a press earlier in the pass changed shows in that pass.
#include <optional>
#include <string>

#include "persistence/RunState.h"

namespace rv {

struct LevelTexts;

class RunView {
 public:
  static constexpr float kRunDistanceFactor = 0.12f;  // XP and km of mileage per unit of distance()

  virtual ~RunView() = default;

  // Running, paused or over, and the in-level settings.
  virtual const RunState& state() const = 0;
  // In the run's language.
  virtual const LevelTexts& levelTexts() const = 0;
  // s of level time a run lasts, counted down on the HUD; 0: no limit.
  virtual float TimeLimit() const = 0;
  // s of level time left of a level's time limit.
  virtual float TimeLeft() const = 0;
  // m/s of the car.
  virtual float Speed() const = 0;
  // Money earned in this run, truncated; a fine may take it below 0.
  virtual int moneyEarned() const = 0;
  // The caption of the last change of the run's money.
  virtual const std::string& moneyCaption() const = 0;
  // Distance of the run, whole hundreds of metres of the road counter.
  virtual int distance() const = 0;
  // The level's traffic density 0..3, which the run's XP counts; 0 without traffic.
  virtual int TrafficDensity() const = 0;
  // 1..0, how much of a crash's jolt is still to come: 1 as the car hits, 0 once it has passed
  // (and when there was none). The game-over screen waits for it.
  virtual float ImpactLeft() const = 0;
  // m to the nearest passengers waiting ahead of the car; below 0 when none are (and in a level
  // without passengers).
  virtual float NextPassengers() const = 0;
  // Money the run's passengers have paid, fines aside.
  virtual int faresCollected() const = 0;
  // The run ended because its time ran out.
  virtual bool timeUp() const = 0;
  // m of road the best run's ghost is ahead of the car (behind below 0); none without a ghost.
  virtual std::optional<float> GhostGap() const = 0;
};

}  // namespace rv
