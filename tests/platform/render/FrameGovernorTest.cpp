// The governor against a simulated slow device whose frames cost a fixed part plus a part that
// grows with the 3D view's pixels, as a phone's fill-bound GPU does.
#include <gtest/gtest.h>

#include "platform/render/FrameGovernor.h"

namespace rv {
namespace {

struct SlowDevice {
  float fixedMs;     // game, GUI and swap
  float fullViewMs;  // the 3D view at full size
  float Frame(float scale) const { return fixedMs + fullViewMs * scale * scale; }
};

// Feeds `frames` frames of `device`; returns how often the scale changed.
int Feed(FrameGovernor& governor, const SlowDevice& device, int frames) {
  int changes = 0;
  for (int i = 0; i < frames; ++i) {
    const float before = governor.renderScale();
    governor.AddFrame(device.Frame(before));
    changes += governor.renderScale() != before;
  }
  return changes;
}

float BudgetMs(int fps) { return 1000.0f / static_cast<float>(fps); }

TEST(FrameGovernor, ShrinksTheViewUnderLoadUntilTheFramesFitTheCap) {
  for (int cap : {30, 45, 60}) {
    SCOPED_TRACE(cap);
    FrameGovernor governor;
    governor.SetCap(cap);
    // Full size takes 1.7 budgets, so the view has to come down to half its pixels or fewer.
    const SlowDevice device{0.15f * BudgetMs(cap), 1.55f * BudgetMs(cap)};
    const int changes = Feed(governor, device, 20 * FrameGovernor::kJudgedFrames);
    EXPECT_LT(governor.renderScale(), 1.0f);
    EXPECT_EQ(changes, governor.step()) << "only steps down while the frames are too slow";
    EXPECT_LE(device.Frame(governor.renderScale()), BudgetMs(cap) * FrameGovernor::kOverBudget);
    EXPECT_GT(device.Frame(FrameGovernor::kScales[governor.step() - 1]),
              BudgetMs(cap) * FrameGovernor::kOverBudget)
        << "no further down than needed";
  }
}

TEST(FrameGovernor, GrowsBackOnlyAfterLastingHeadroom) {
  FrameGovernor governor;
  governor.SetCap(30);
  Feed(governor, {5.0f, 50.0f}, 20 * FrameGovernor::kJudgedFrames);
  const int loadedStep = governor.step();
  ASSERT_GT(loadedStep, 0);
  // The load lifts: a heavy scene left behind.
  const SlowDevice light{5.0f, 12.0f};
  Feed(governor, light, FrameGovernor::kHeadroomJudgements * FrameGovernor::kJudgedFrames - 1);
  EXPECT_EQ(governor.step(), loadedStep) << "one roomy moment is not enough";
  Feed(governor, light, 20 * FrameGovernor::kHeadroomJudgements * FrameGovernor::kJudgedFrames);
  EXPECT_EQ(governor.renderScale(), 1.0f);
}

TEST(FrameGovernor, ALoadBetweenTheThresholdsDoesNotMakeItSwing) {
  FrameGovernor governor;
  governor.SetCap(30);
  // Too slow at full size, comfortably inside the budget one step down, but without the room
  // that growing again would need.
  const int changes = Feed(governor, {5.0f, 32.0f}, 3000);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(governor.renderScale(), FrameGovernor::kScales[1]);
}

TEST(FrameGovernor, AScenesLoadingIsNotLoad) {
  FrameGovernor governor;
  governor.SetCap(60);
  Feed(governor, {2.0f, 4.0f}, FrameGovernor::kJudgedFrames - 1);
  governor.AddFrame(3000.0f);  // a level loading in one frame
  Feed(governor, {2.0f, 4.0f}, 10 * FrameGovernor::kJudgedFrames);
  EXPECT_EQ(governor.renderScale(), 1.0f);
}

TEST(FrameGovernor, OffOrUncappedItDrawsAtFullSize) {
  const SlowDevice slow{5.0f, 200.0f};
  FrameGovernor uncapped;
  Feed(uncapped, slow, 600);
  EXPECT_EQ(uncapped.renderScale(), 1.0f);

  FrameGovernor governor;
  governor.SetCap(30);
  Feed(governor, slow, 600);
  ASSERT_LT(governor.renderScale(), 1.0f);
  governor.SetEnabled(false);
  EXPECT_EQ(governor.renderScale(), 1.0f);
  Feed(governor, slow, 600);
  EXPECT_EQ(governor.renderScale(), 1.0f);
}

}  // namespace
}  // namespace rv
