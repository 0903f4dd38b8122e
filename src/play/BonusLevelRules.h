#pragma once
// The rules of the bonus level: money from passengers' fares only, two minutes of driving; a crash
// into traffic costs money instead of the run, and only falling off the road or overturning ends it
// early.
#include "play/LevelRules.h"

namespace rv {

class BonusLevelRules : public LevelRules {
 public:
  static constexpr int kTrafficHitCost = 40;  // money a crash costs
  static constexpr float kSeconds = 120.0f;   // length of a bonus run, level time

  Crash TrafficCrash(float earned) const override;
  bool CarEndsRun(bool airTimeSpent, bool fallen, bool overturned) const override;
  float TimeLimit() const override;
  float SpeedEarnings(float speed) const override;
  bool PaysFares() const override;
};

}  // namespace rv
