#include "play/BonusLevelRules.h"

namespace rv {

// A run that has earned nothing has nothing to lose.
LevelRules::Crash BonusLevelRules::TrafficCrash(float earned) const {
  return {.endsRun = false, .fine = earned > 0.0f ? kTrafficHitCost : 0};
}

bool BonusLevelRules::CarEndsRun(bool, bool fallen, bool overturned) const { return fallen || overturned; }

float BonusLevelRules::TimeLimit() const { return kSeconds; }

float BonusLevelRules::SpeedEarnings(float) const { return 0.0f; }

bool BonusLevelRules::PaysFares() const { return true; }

}  // namespace rv
