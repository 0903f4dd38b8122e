// The step runner the sequence drives play on: steps in order, each until it says it is done; the
// drive is over after the last one, or when a step outlasts the timeout, which names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/StepRunner.h"
#include "support/HeadlessGame.h"

namespace rv::drivers {
namespace {

constexpr int kTimeout = 5;  // frames

class StepRunnerTest : public ::testing::Test {
 protected:
  // A step that notes its name each frame it runs and is done in its `frames`-th.
  StepRunner::Named Noting(const std::string& name, int frames) {
    return {name, [this, name, frames, ran = 0](Engine&) mutable {
              ran_.push_back(name);
              return ++ran >= frames;
            }};
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) runner_.Frame(game_.engine());
  }

  test::HeadlessGame game_;
  StepRunner runner_{kTimeout};
  std::vector<std::string> ran_;
};

TEST_F(StepRunnerTest, StepsRunInOrderEachUntilItIsDoneAndTheDriveEndsAfterTheLast) {
  runner_.Add(Noting("a", 2));
  runner_.Add(Noting("b", 1));
  runner_.Add(Noting("c", 3));
  Run(5);
  EXPECT_FALSE(runner_.finished());
  Run(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "a", "b", "c", "c", "c"}));
  EXPECT_TRUE(runner_.finished());
  EXPECT_TRUE(runner_.completed());
  EXPECT_EQ(runner_.error(), "");
  Run(2);
  EXPECT_EQ(ran_.size(), 6u) << "nothing runs after the last step";
}

TEST_F(StepRunnerTest, AStepThatOutlastsTheTimeoutEndsTheDriveWithItsNameInTheReason) {
  runner_.Add(Noting("quick", 1));
  runner_.Add(Noting("stuck", 1000));
  runner_.Add(Noting("never", 1));
  Run(1 + kTimeout);
  EXPECT_FALSE(runner_.finished()) << "a step may run the timeout's frames without finishing";
  Run(1);
  EXPECT_TRUE(runner_.finished());
  EXPECT_FALSE(runner_.completed());
  EXPECT_EQ(runner_.error(), "stuck did not finish");
  Run(2);
  EXPECT_EQ(std::count(ran_.begin(), ran_.end(), "stuck"), kTimeout + 1);
  EXPECT_EQ(std::count(ran_.begin(), ran_.end(), "never"), 0);
}

TEST_F(StepRunnerTest, AHoldIsDoneInItsLastFrame) {
  runner_.Add(runner_.Hold(3));
  runner_.Add(Noting("after", 1));
  Run(3);
  EXPECT_TRUE(ran_.empty());
  Run(1);
  EXPECT_EQ(ran_, std::vector<std::string>{"after"});
}

TEST_F(StepRunnerTest, LingeringFramesComeBeforeEachStepAndCountNotTowardItsTimeout) {
  StepRunner lingering(kTimeout, kTimeout * 2);
  int runs = 0;
  lingering.Add({"look", [&runs](Engine&) { return ++runs == 2; }});
  for (int i = 0; i < kTimeout * 2 + 1; ++i) lingering.Frame(game_.engine());
  EXPECT_EQ(runs, 1);
  lingering.Frame(game_.engine());
  EXPECT_TRUE(lingering.completed());
}

}  // namespace
}  // namespace rv::drivers
