// The step runner the sequence drives play on: steps in order, each until it says it is done; the
// drive is over after the last one, or when a step outlasts the timeout, which names it. The
// timeout is game time, the same at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/StepRunner.h"
#include "support/HeadlessGame.h"

namespace rv::drivers {
namespace {

constexpr int kTimeoutFrames = 5;                                             // at the headless frame step
constexpr double kTimeout = kTimeoutFrames * test::HeadlessGame::kFrameStep;  // s

class StepRunnerTest : public ::testing::Test {
 protected:
  // A step that notes its name each frame it runs and is done in its `frames`-th.
  StepRunner::Named Noting(const std::string& name, int frames) {
    return {name, [this, name, frames, ran = 0](Engine&) mutable {
              ran_.push_back(name);
              return ++ran >= frames;
            }};
  }
  // Frames of the game, each playing the runner `runner` once.
  void Run(int frames, StepRunner& runner, float step = test::HeadlessGame::kFrameStep) {
    game_.engine().SetFrameScript([&runner](Engine& e) { runner.Frame(e); });
    game_.Run(frames, step);
    game_.engine().SetFrameScript(nullptr);
  }
  void Run(int frames) { Run(frames, runner_); }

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
  Run(1 + kTimeoutFrames);
  EXPECT_FALSE(runner_.finished()) << "a step may run the timeout's frames without finishing";
  Run(1);
  EXPECT_TRUE(runner_.finished());
  EXPECT_FALSE(runner_.completed());
  EXPECT_EQ(runner_.error(), "stuck did not finish");
  Run(2);
  EXPECT_EQ(std::count(ran_.begin(), ran_.end(), "stuck"), kTimeoutFrames + 1);
  EXPECT_EQ(std::count(ran_.begin(), ran_.end(), "never"), 0);
}

TEST_F(StepRunnerTest, TheTimeoutIsTheSameGameTimeAtAnyFrameRate) {
  // A step that never ends, at a slow window's frame rate, the headless one and a fast window's.
  constexpr double kSeconds = 2.0;
  for (const int fps : {30, 60, 240}) {
    SCOPED_TRACE(fps);
    StepRunner runner(kSeconds);
    runner.Add({"stuck", [](Engine&) { return false; }});
    const int frames = static_cast<int>(kSeconds * fps);
    Run(frames, runner, 1.0f / static_cast<float>(fps));
    EXPECT_FALSE(runner.finished()) << "ended before its time";
    Run(2, runner, 1.0f / static_cast<float>(fps));
    EXPECT_EQ(runner.error(), "stuck did not finish");
  }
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
  StepRunner lingering(kTimeout, kTimeoutFrames * 2);
  int runs = 0;
  lingering.Add({"look", [&runs](Engine&) { return ++runs == 2; }});
  Run(kTimeoutFrames * 2 + 1, lingering);
  EXPECT_EQ(runs, 1);
  Run(1, lingering);
  EXPECT_TRUE(lingering.completed());
}

}  // namespace
}  // namespace rv::drivers
