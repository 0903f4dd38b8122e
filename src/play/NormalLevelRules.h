#pragma once
// The rules of a driving level: money by speed, no passengers, no time limit; a crash into traffic
// too long in the air or overturning ends the run.
#include "play/LevelRules.h"

namespace rv {

class NormalLevelRules : public LevelRules {
 public:
  static constexpr float kEarningsDivisor =
      250000.0f;  // (m/s)² per unit of money per GUI pass of a 1/60 s frame

  Crash TrafficCrash(float earned) const override;
  bool CarEndsRun(bool airTimeSpent, bool fallen, bool overturned) const override;
  float TimeLimit() const override;
  float SpeedEarnings(float speed) const override;
  bool PaysFares() const override;
};

}  // namespace rv
