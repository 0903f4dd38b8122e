// The two kinds of level side by side: what a crash, the car's reports, the clock and the money
// mean in a normal level and in the bonus level.
#include <gtest/gtest.h>

#include "play/BonusLevelRules.h"
#include "play/NormalLevelRules.h"

namespace rv {
namespace {

TEST(LevelRules, ANormalLevelEndsTheRunWhereTheBonusLevelFinesItOrCountsTheClock) {
  struct Case {
    const char* kind;
    const LevelRules& rules;
    bool crashEnds;
    int fine;          // with money earned
    int fineWithout;   // with nothing earned yet
    bool airTimeEnds;  // too long in the air, still on the road
    bool fallEnds;     // off the road, wheels on the ground
    float limit;       // s
    float earnsAt50;   // money per GUI pass at 50 m/s
    bool fares;
  };
  const NormalLevelRules normal;
  const BonusLevelRules bonus;
  const Case cases[] = {
      {"normal", normal, true, 0, 0, true, false, 0.0f, 0.01f, false},
      {"bonus", bonus, false, 40, 0, false, true, 120.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.rules.TrafficCrash(30.0f).endsRun, c.crashEnds);
    EXPECT_EQ(c.rules.TrafficCrash(30.0f).fine, c.fine);
    EXPECT_EQ(c.rules.TrafficCrash(0.0f).fine, c.fineWithout);
    EXPECT_EQ(c.rules.CarEndsRun(true, false, false), c.airTimeEnds);
    EXPECT_EQ(c.rules.CarEndsRun(false, true, false), c.fallEnds);
    EXPECT_TRUE(c.rules.CarEndsRun(false, false, true)) << "a car on its side or up a wall drives no more";
    EXPECT_FALSE(c.rules.CarEndsRun(false, false, false));
    EXPECT_EQ(c.rules.TimeLimit(), c.limit);
    EXPECT_FLOAT_EQ(c.rules.SpeedEarnings(50.0f), c.earnsAt50);
    EXPECT_EQ(c.rules.PaysFares(), c.fares);
  }
}

}  // namespace
}  // namespace rv
