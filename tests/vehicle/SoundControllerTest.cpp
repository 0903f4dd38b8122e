// The car's sound, heard through the loopback output: the engine's pitch follows the revs by the
// pitch curve, the skid, ABS and turn-signal loops come and go by their rules, and sound off
// mutes everything whatever else sets the listener volume in the same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/cars/CarSounds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "support/Hearing.h"
#include "vehicle/CarBench.h"
#include "vehicle/SoundController.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

constexpr int kRate = AudioDevice::kSampleRate;

class SoundControllerTest : public ::testing::Test {
 protected:
  explicit SoundControllerTest(const std::function<void(Store&)>& settings = nullptr)
      : bench(settings, true) {
    bench.controller->SetEnabled(false);  // the test sets what the car controller would
    sound = bench.car->GetComponent<SoundController>();
    bench.Frame();
  }
  AudioDevice& audio() { return bench.game.engine().audio(); }
  // One frame for the component, then what the output plays (after the change has settled).
  std::vector<float> Listen(float seconds) {
    bench.Frame();
    audio().Render(kRate / 20);
    return audio().Render(static_cast<int>(seconds * kRate));
  }
  test::CarBench bench;
  SoundController* sound = nullptr;
};

// The crash's voice waits on its own child, played once when the run asks for it.
TEST_F(SoundControllerTest, FourSilentLoopsPlayOnAudioChildrenOfTheCarBesideAnIdleCrash) {
  int loops = 0;
  for (int i = 0; i < bench.car->transform().childCount(); ++i) {
    GameObject& child = bench.car->transform().GetChild(i)->gameObject();
    auto* s = child.GetComponent<AudioSource>();
    if (!s) continue;
    EXPECT_EQ(child.name, kAudioTag);
    if (s == sound->impactSource) {
      EXPECT_FALSE(s->loop());
      EXPECT_FALSE(s->isPlaying());
      continue;
    }
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->isPlaying());
    ++loops;
  }
  EXPECT_EQ(loops, 4);
  ASSERT_NE(sound->impactSource, nullptr);
  sound->PlayImpact();
  EXPECT_TRUE(sound->impactSource->isPlaying());
  EXPECT_EQ(sound->skidSource->volume(), 0.0f);
  EXPECT_EQ(sound->abs->volume(), 0.0f);
  EXPECT_EQ(sound->turnSignalSource->volume(), 0.0f);
}

TEST_F(SoundControllerTest, TheEnginesPitchFollowsTheRevsByThePitchCurve) {
  const float rpms[] = {1000.0f, 4000.0f};
  double heard[2];
  for (int i = 0; i < 2; ++i) {
    bench.drivetrain->rpm = rpms[i];
    const std::vector<float> samples = Listen(1.0f);
    heard[i] = test::PeakFrequency(samples, kRate, 20.0, 300.0, 0.5);
  }
  const float expected = SoundController::EnginePitch(4000.0f, 87.0f, 0.009f) /
                         SoundController::EnginePitch(1000.0f, 87.0f, 0.009f);
  EXPECT_NEAR(heard[1] / heard[0], expected, expected * 0.03)
      << "heard " << heard[0] << " Hz at 1,000 rpm and " << heard[1] << " Hz at 4,000 rpm";
  EXPECT_NEAR(heard[0], content::CarSoundLoops::kEngineHz * 1.31, 1.0) << "pitch 1.31 at 1,000 rpm";
  EXPECT_NEAR(sound->engineSource->pitch(), 2.98f, 0.01f);

  // Past the point where the curve's divisor reaches zero the engine plays as slow as it can, and
  // the mix stays sound.
  bench.drivetrain->rpm = 87.0f / 0.009f;
  const std::vector<float> beyond = Listen(0.1f);
  EXPECT_EQ(sound->engineSource->pitch(), AudioSource::kMinPitch);
  EXPECT_TRUE(std::isfinite(test::Rms(beyond)));
}

TEST_F(SoundControllerTest, TheEngineIsLouderWithTheThrottleOpen) {
  bench.drivetrain->rpm = 2000.0f;
  bench.drivetrain->throttle = 0.0f;
  bench.Frame();
  EXPECT_FLOAT_EQ(sound->engineSource->volume(), 0.58f);
  bench.drivetrain->throttle = 0.15f;
  bench.Frame();
  EXPECT_FLOAT_EQ(sound->engineSource->volume(), 1.0f) << "full volume from a throttle of about 0.15";
}

TEST_F(SoundControllerTest, TheTyresAreHeardOnlyPastTheSlipThreshold) {
  struct Case {
    float slipRatio, slipVelo, volume;
  } const cases[] = {
      {0.06f, 3.0f, 0.0f},           // exactly MinSlipValue: silent
      {0.0601f, 0.0f, 0.014f},       // just above: never quieter than the floor
      {-0.2f, 3.0f, 3.0f * 0.014f},  // sliding backwards counts as well
      {0.5f, 40.0f, 0.07f},          // never louder than the ceiling
  };
  for (const Case& c : cases) {
    bench.controller->AllWheelsSlipRatio = c.slipRatio;
    for (Wheel* w : bench.controller->wheels) w->slipVelo = c.slipVelo;
    bench.Frame();
    EXPECT_FLOAT_EQ(sound->skidSource->volume(), c.volume) << "slip ratio " << c.slipRatio;
  }
  // Heard: the floor at just above the threshold is a real sound, the threshold itself none.
  sound->engineSource->Stop();
  bench.controller->AllWheelsSlipRatio = 0.06f;
  const double atThreshold = test::Rms(Listen(0.2f));
  bench.controller->AllWheelsSlipRatio = 0.0601f;
  const double justAbove = test::Rms(Listen(0.2f));
  EXPECT_LT(atThreshold, 1e-3);
  EXPECT_GT(justAbove, 0.004);
}

TEST_F(SoundControllerTest, TheAbsChattersOnlyWithAbsOnTheBrakeAndTheWheelsLocking) {
  struct Case {
    int esp;
    float brake, slipRatio;
    bool heard;
  } const cases[] = {
      {0, 1.0f, -0.5f, false},   {1, 1.0f, -0.5f, true},  {2, 0.3f, -0.036f, true},
      {2, 1.0f, -0.035f, false}, {2, 0.0f, -0.5f, false},
  };
  for (const Case& c : cases) {
    sound->esp = c.esp;
    bench.controller->brake = c.brake;
    bench.drivetrain->slipRatio = c.slipRatio;
    bench.Frame();
    EXPECT_EQ(sound->abs->volume(), c.heard ? 1.0f : 0.0f) << "ESP " << c.esp << ", brake " << c.brake;
  }
}

TEST_F(SoundControllerTest, TheTickPlaysWhileTheDashboardHoldsItAndStopsAtOnce) {
  sound->turnSignalOn = true;
  bench.Frame();
  EXPECT_EQ(sound->turnSignalSource->volume(), 1.0f);
  sound->turnSignalOn = false;
  bench.Frame();
  EXPECT_EQ(sound->turnSignalSource->volume(), 0.0f);
}

class SoundOffTest : public SoundControllerTest {
 protected:
  SoundOffTest() : SoundControllerTest([](Store& s) { keys::Write(s, keys::kSound, 0); }) {}
};

TEST_F(SoundControllerTest, TheRunIsHeardWhileItRunsAndSilentWhilePaused) {
  bench.drivetrain->rpm = 3000.0f;
  EXPECT_GT(test::Rms(Listen(0.2f)), 0.05);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  bench.run->runState = RunState::kPaused;
  EXPECT_LT(test::Rms(Listen(0.2f)), 1e-4);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
}

TEST_F(SoundOffTest, SoundOffMutesTheListenerAfterTheRunControllerHasSetIt) {
  ASSERT_EQ(bench.run->runState, RunState::kRunning) << "the run controller asks for full volume every frame";
  bench.drivetrain->rpm = 3000.0f;
  bench.drivetrain->throttle = 1.0f;
  sound->turnSignalOn = true;
  const std::vector<float> heard = Listen(0.2f);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
  EXPECT_LT(test::Rms(heard), 1e-4);
  EXPECT_EQ(sound->turnSignalSource->volume(), 0.0f) << "no source is touched";
  EXPECT_EQ(sound->engineSource->volume(), 0.0f);
}

TEST(SoundSettingTest, OnlyOneMeansSoundOn) {
  for (int stored : {-1, 0, 2, 99}) {
    test::CarBench bench([stored](Store& s) { keys::Write(s, keys::kSound, stored); });
    bench.game.engine().audio().SetListenerVolume(1.0f);
    bench.Frame();
    EXPECT_EQ(bench.game.engine().audio().listenerVolume(), 0.0f) << "\"sound\" " << stored;
  }
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// 16-bit mono PCM, for listening to a rendered run.
void WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16), u16(1), u16(1), u32(uint32_t(rate)), u32(uint32_t(rate) * 2), u16(2), u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float s : samples)
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(Clamp(s, -1.0f, 1.0f) * 32767.0f))));
  std::fclose(f);
}

// Idle to the limiter and back through the car's real voices, a frame at a time as in a level.
// ROADVANE_SWEEP_WAV=FILE keeps the recording for listening.
TEST_F(SoundControllerTest, AnEngineSweepRisesFromIdleToTheLimiterAndBack) {
  constexpr float kIdle = 800.0f, kLimiter = 6400.0f, kSweepSeconds = 3.0f;
  constexpr int kFramesPerSecond = 60;
  const int frames = static_cast<int>(kSweepSeconds * kFramesPerSecond);
  std::vector<float> recording;
  std::vector<float> idle, limiter;
  bench.drivetrain->throttle = 1.0f;
  for (int f = 0; f <= 2 * frames; ++f) {
    const float t = float(f <= frames ? f : 2 * frames - f) / float(frames);  // 0 up to 1, back to 0
    bench.drivetrain->rpm = kIdle + (kLimiter - kIdle) * t;
    bench.Frame();
    const std::vector<float> chunk = audio().Render(kRate / kFramesPerSecond);
    recording.insert(recording.end(), chunk.begin(), chunk.end());
  }
  bench.drivetrain->rpm = kIdle;
  idle = Listen(0.5f);
  bench.drivetrain->rpm = kLimiter;
  limiter = Listen(0.5f);
  const double ratio =
      test::PeakFrequency(limiter, kRate, 100.0, 400.0) / test::PeakFrequency(idle, kRate, 20.0, 100.0);
  const float expected = SoundController::EnginePitch(kLimiter, 87.0f, 0.009f) /
                         SoundController::EnginePitch(kIdle, 87.0f, 0.009f);
  EXPECT_NEAR(ratio, expected, expected * 0.03);
  EXPECT_GT(test::Rms(recording), 0.05) << "heard all the way";
  if (const char* path = std::getenv("ROADVANE_SWEEP_WAV")) WriteWav(path, recording, kRate);
}

}  // namespace
}  // namespace rv
