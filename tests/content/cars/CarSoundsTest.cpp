// The synthesised loops: each joins its end to its start without a click, stays within full
// scale, and the engine's strongest partial is its fundamental (what the pitch moves); and the
// crash, played once.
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

// The crash is short, hits at once and dies away to silence: loud in its first tenth of a second,
// a fraction of that in its last, and ending on a sample that does not click.
TEST(CarSoundsTest, TheImpactHitsAtOnceAndDiesAway) {
  const std::vector<float>& impact = content::CarSounds().impact;
  const size_t tenth = AudioDevice::kSampleRate / 10;
  ASSERT_GT(impact.size(), 3 * tenth);
  EXPECT_LT(impact.size(), size_t(AudioDevice::kSampleRate));
  auto loudness = [&](size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < from + tenth; ++i) sum += double(impact[i]) * impact[i];
    return std::sqrt(sum / double(tenth));
  };
  EXPECT_GT(loudness(0), 0.15);
  EXPECT_LT(loudness(impact.size() - tenth), 0.05 * loudness(0));
  EXPECT_LT(std::fabs(impact.back()), 0.01f);
}

}  // namespace
}  // namespace rv
