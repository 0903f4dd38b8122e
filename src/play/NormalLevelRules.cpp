#include "play/NormalLevelRules.h"

namespace rv {

LevelRules::Crash NormalLevelRules::TrafficCrash(float) const { return {.endsRun = true}; }

bool NormalLevelRules::CarEndsRun(bool airTimeSpent, bool, bool overturned) const {
  return airTimeSpent || overturned;
}

float NormalLevelRules::TimeLimit() const { return 0.0f; }

float NormalLevelRules::SpeedEarnings(float speed) const { return speed * speed / kEarningsDivisor; }

bool NormalLevelRules::PaysFares() const { return false; }

}  // namespace rv
