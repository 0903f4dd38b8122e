// The synthesised loops: each joins its end to its start without a click, stays within full
// scale, and the engine's strongest partial is its fundamental (what the pitch moves).
#include <gtest/gtest.h>

#include <cmath>

#include "content/cars/CarSounds.h"
#include "platform/audio/AudioDevice.h"
#include "support/Hearing.h"

namespace rv {
namespace {

TEST(CarSoundsTest, EveryLoopJoinsWithoutAClick) {
  const content::CarSoundLoops& loops = content::CarSounds();
  const struct {
    const char* name;
    const std::vector<float>& samples;
  } all[] = {{"engine", loops.engine}, {"skid", loops.skid}, {"abs", loops.abs}, {"tick", loops.tick}};
  for (const auto& loop : all) {
    ASSERT_GT(loop.samples.size(), 1000u) << loop.name;
    float largestStep = 0.0f, peak = 0.0f;
    for (size_t i = 1; i < loop.samples.size(); ++i) {
      largestStep = std::max(largestStep, std::fabs(loop.samples[i] - loop.samples[i - 1]));
      peak = std::max(peak, std::fabs(loop.samples[i]));
    }
    const float seam = std::fabs(loop.samples.front() - loop.samples.back());
    EXPECT_LE(seam, largestStep * 0.5f) << loop.name << ": the seam is no larger than the sound's own steps";
    EXPECT_GT(peak, 0.1f) << loop.name;
    EXPECT_LE(peak, 1.0f) << loop.name;
  }
}

TEST(CarSoundsTest, TheEnginesStrongestPartialIsItsFundamental) {
  const std::vector<float>& engine = content::CarSounds().engine;
  EXPECT_NEAR(test::PeakFrequency(engine, AudioDevice::kSampleRate, 10.0, 1000.0),
              content::CarSoundLoops::kEngineHz, 0.5);
}

}  // namespace
}  // namespace rv
