// The run's telemetry: the series' spacing and its bound on a long run, and the sampler on the
// player car, held in the air and driven by the test, with the aids it sees act.
#include <gtest/gtest.h>

#include "play/RunTelemetry.h"
#include "play/TelemetrySeries.h"
#include "vehicle/CarBench.h"

namespace rv::test {
namespace {

TelemetrySample At(float speed) {
  TelemetrySample s;
  s.speed = speed;
  return s;
}

TEST(TelemetrySeries, TakesASampleEachTimeTheDistanceCrossesTheNextSpacing) {
  TelemetrySeries series;
  for (int i = 0; i < 100; ++i) series.Drive(0.7f, At(static_cast<float>(i)));  // 70 m
  const auto& s = series.samples();
  ASSERT_EQ(s.size(), 14u);
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_GE(s[i].distance, TelemetrySeries::kSpacing * static_cast<float>(i + 1)) << i;
    EXPECT_LT(s[i].distance, TelemetrySeries::kSpacing * static_cast<float>(i + 1) + 0.7f) << i;
  }
  // A standing car adds nothing, however long it stands.
  for (int i = 0; i < 100; ++i) series.Drive(0.0f, At(0.0f));
  EXPECT_EQ(series.samples().size(), 14u);
}

TEST(TelemetrySeries, WhatActedBetweenTwoSamplesGoesIntoTheNextOneOnly) {
  TelemetrySeries series;
  series.Drive(2.0f, At(10.0f));
  series.Acted(true, false, false, 1);
  series.Drive(2.0f, At(10.0f));
  series.Acted(false, false, true, 1);
  series.Drive(2.0f, At(10.0f));  // 6 m: the first sample
  series.Drive(5.0f, At(10.0f));  // the second, with nothing acting
  ASSERT_EQ(series.samples().size(), 2u);
  const TelemetrySample& first = series.samples()[0];
  EXPECT_TRUE(first.antiLock);
  EXPECT_FALSE(first.tractionControl);
  EXPECT_TRUE(first.stabilityBraking);
  EXPECT_EQ(first.nearMisses, 2);
  const TelemetrySample& second = series.samples()[1];
  EXPECT_FALSE(second.antiLock || second.tractionControl || second.stabilityBraking);
  EXPECT_EQ(second.nearMisses, 0);
  // What acted in the last metres before the run ended is not lost with them.
  series.Drive(1.5f, At(10.0f));
  series.Acted(false, true, false, 1);
  series.Finish(At(0.0f));
  ASSERT_EQ(series.samples().size(), 3u);
  EXPECT_FLOAT_EQ(series.samples()[2].distance, 12.5f);
  EXPECT_TRUE(series.samples()[2].tractionControl);
  EXPECT_EQ(series.samples()[2].nearMisses, 1);
  series.Finish(At(0.0f));
  EXPECT_EQ(series.samples().size(), 3u) << "no metres more, no sample more";
}

// A run ten times longer than the series holds at its first spacing still fits, covers the whole
// run at an even, coarser spacing, and loses none of what acted.
TEST(TelemetrySeries, ALongRunStaysWithinTheBoundAndKeepsEveryIntervention) {
  TelemetrySeries series;
  const int steps = 10 * static_cast<int>(TelemetrySeries::kMaxSamples) * 10;  // 0.5 m a step
  int nearMisses = 0;
  for (int i = 0; i < steps; ++i) {
    const bool acts = i % 997 == 0;
    series.Acted(false, acts, false, acts ? 1 : 0);
    nearMisses += acts ? 1 : 0;
    series.Drive(0.5f, At(50.0f));
    ASSERT_LT(series.samples().size(), TelemetrySeries::kMaxSamples);
  }
  const auto& s = series.samples();
  const float run = 0.5f * static_cast<float>(steps);
  EXPECT_EQ(series.spacing(), 16.0f * TelemetrySeries::kSpacing);
  EXPECT_GT(s.back().distance, run - series.spacing());
  EXPECT_GE(s.size(), static_cast<size_t>(run / series.spacing()) - 1);
  int kept = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].distance - s[i - 1].distance, series.spacing(), 0.5f) << i;
    kept += s[i].nearMisses;
  }
  kept += s.front().nearMisses;
  EXPECT_GE(kept, nearMisses - 1) << "only what acted after the last sample is still to come";
}

class Sampler : public ::testing::Test {
 protected:
  // `frames` frames at `kmh` along the car, with `each` before every one.
  void Drive(float kmh, int frames, const std::function<void()>& each = nullptr) {
    for (int i = 0; i < frames; ++i) {
      car.Speed(kmh / kMsToKmh);
      if (each) each();
      car.Frame();
    }
  }
  const std::vector<TelemetrySample>& samples() { return telemetry->series().samples(); }

  CarBench car{[](Store& s) { keys::Write(s, keys::kESP, CarController::kAllAids); }};
  RunTelemetry* telemetry = car.car->GetComponent<RunTelemetry>();
};

TEST_F(Sampler, SamplesTheCarEveryFewMetresOfItsDrive) {
  ASSERT_NE(telemetry, nullptr);
  car.drivetrain->gear = Drivetrain::kFirstGear + 2;
  car.drivetrain->rpm = 4200.0f;
  car.Hold(Key::Up);
  Drive(72.0f, 180);  // 20 m/s for 3 s
  const auto& s = samples();
  ASSERT_GE(s.size(), 11u);
  ASSERT_LE(s.size(), 12u);
  for (size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(s[i].distance, TelemetrySeries::kSpacing * static_cast<float>(i + 1), 0.4f);
    EXPECT_NEAR(s[i].speed, 72.0f, 0.5f);
    EXPECT_EQ(s[i].gear, 3);
    EXPECT_FLOAT_EQ(s[i].rpm, 4200.0f);
    EXPECT_FALSE(s[i].antiLock || s[i].tractionControl || s[i].stabilityBraking);
  }
  EXPECT_GT(s.back().throttle, 0.0f);
}

TEST_F(Sampler, MarksWhereTractionControlAndStabilityBrakingActed) {
  car.drivetrain->gear = Drivetrain::kFirstGear + 1;
  car.Hold(Key::Up);
  car.Hold(Key::Right);
  Drive(60.0f, 60);
  const size_t calm = samples().size();
  // The driven wheels spin: traction control holds the throttle back.
  Drive(60.0f, 30, [this] { car.drivetrain->slipRatio = 0.2f; });
  car.drivetrain->slipRatio = 0.0f;
  Drive(60.0f, 60);
  const size_t spun = samples().size();
  // In a right turn the front left wheel slips more than its diagonal partner: stability braking.
  Drive(60.0f, 30, [this] { car.wheel(0).slipRatio = 0.1f; });
  car.wheel(0).slipRatio = 0.0f;
  Drive(60.0f, 60);
  const auto& s = samples();
  auto acted = [&s](size_t from, size_t to, bool TelemetrySample::*flag) {
    int n = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) n += s[i].*flag;
    return n;
  };
  EXPECT_EQ(acted(0, calm, &TelemetrySample::tractionControl), 0);
  EXPECT_EQ(acted(0, calm, &TelemetrySample::stabilityBraking), 0);
  EXPECT_GE(acted(calm, calm + 3, &TelemetrySample::tractionControl), 1);
  EXPECT_EQ(acted(spun, s.size(), &TelemetrySample::tractionControl), 0);
  EXPECT_GE(acted(spun, spun + 3, &TelemetrySample::stabilityBraking), 1);
  EXPECT_EQ(acted(s.size() - 3, s.size(), &TelemetrySample::stabilityBraking), 0) << "and stopped after";
}

TEST_F(Sampler, MarksWhereTheAntiLockEasedABrake) {
  Wheel& front = car.wheel(0);
  front.SetEnabled(true);  // the wheel decides its anti-lock itself
  car.Hold(Key::Down);
  Drive(60.0f, 60, [&front] { front.slipRatio = 0.0f; });
  const size_t calm = samples().size();
  Drive(60.0f, 30, [&front] { front.slipRatio = -0.3f; });
  const auto& s = samples();
  int before = 0, during = 0;
  for (size_t i = 0; i < s.size(); ++i) (i < calm ? before : during) += s[i].antiLock;
  EXPECT_EQ(before, 0);
  EXPECT_GE(during, 1);
  EXPECT_GT(s.back().brake, 0.0f);
}

}  // namespace
}  // namespace rv::test
