// The debug-only assert: a broken promise stops the run saying where, and release builds do not
// even evaluate the condition.
#include <gtest/gtest.h>

#include "platform/core/Assert.h"

namespace rv {
namespace {

TEST(Assert, ABrokenPromiseStopsTheRunSayingWhereOrInReleaseIsNotEvenLookedAt) {
  int looks = 0;
  const auto broken = [&looks] {
    ++looks;
    return false;
  };
  RV_ASSERT(looks == 0, "a kept promise goes on");
#ifdef ROADVANE_ASSERTS
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RV_ASSERT(broken(), "the promise"),
               "AssertTest\\.cpp:[0-9]+: broken promise: the promise \\(broken\\(\\)\\)");
#else
  RV_ASSERT(broken(), "the promise");
  EXPECT_EQ(looks, 0);
#endif
}

}  // namespace
}  // namespace rv
