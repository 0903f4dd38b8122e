// The sound output, heard through OpenAL's loopback: clips play at their pitch and volume, the
// listener volume scales everything, and out-of-range settings are held to what can be played.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "support/HeadlessGame.h"
#include "support/Hearing.h"

namespace rv {
namespace {

constexpr int kRate = AudioDevice::kSampleRate;
constexpr double kToneHz = 441.0;  // a whole number of periods in the clip: it loops cleanly

// Sample i is amplitude * sin(2 * pi * hz * i / kRate), so the peak is `amplitude` and the RMS to
// expect is amplitude / sqrt(2).
std::vector<float> Tone(double hz, float amplitude, int samples) {
  std::vector<float> out(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) out[size_t(i)] = amplitude * float(std::sin(2.0 * M_PI * hz * i / kRate));
  return out;
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    game.Load([](Scene&) {});
    audio = &game.engine().audio();
  }
  // The voice loops because the clip lasts a tenth of a second and the tests render up to half a
  // second at a time, five passes through it.
  AudioSource* Voice(float pitch, float volume) {
    auto* s = game.scene().CreateObject("audio")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(true);
    s->SetPitch(pitch);
    s->SetVolume(volume);
    s->Play();
    return s;
  }
  test::HeadlessGame game{1, true};
  AudioDevice* audio = nullptr;
  // Declared after `game` because its initializer asks the game's engine for the audio device, and
  // members are initialized in declaration order.
  std::shared_ptr<AudioClip> clip =
      std::make_shared<AudioClip>(game.engine().audio(), Tone(kToneHz, 0.5f, kRate / 10), kRate);
};

TEST_F(AudioTest, ASourcePlaysItsLoopAtItsPitchAndVolume) {
  ASSERT_TRUE(audio->audible()) << "the loopback output opens";
  AudioSource* s = Voice(1.0f, 1.0f);
  const std::vector<float> asRecorded = audio->Render(kRate / 2);
  EXPECT_NEAR(test::PeakFrequency(asRecorded, kRate, 100, 2000), kToneHz, kToneHz * 0.01);
  EXPECT_NEAR(test::Rms(asRecorded), 0.5 / std::sqrt(2.0), 0.02) << "the loop plays on without gaps";

  s->SetPitch(2.0f);
  s->SetVolume(0.5f);
  audio->Render(kRate / 20);  // let the change settle
  const std::vector<float> octaveUp = audio->Render(kRate / 2);
  EXPECT_NEAR(test::PeakFrequency(octaveUp, kRate, 100, 2000), 2 * kToneHz, kToneHz * 0.02);
  // Half volume takes the peak from 0.5 to 0.25, so the RMS goes from about 0.354 to about 0.177.
  EXPECT_NEAR(test::Rms(octaveUp), 0.25 / std::sqrt(2.0), 0.02);

  s->Stop();
  audio->Render(kRate / 20);
  EXPECT_LT(test::Rms(audio->Render(kRate / 10)), 1e-4);
}

TEST_F(AudioTest, TheListenerVolumeScalesEverything) {
  Voice(1.0f, 1.0f);
  audio->SetListenerVolume(0.0f);
  audio->Render(kRate / 20);
  EXPECT_LT(test::Rms(audio->Render(kRate / 10)), 1e-4);
  audio->SetListenerVolume(1.0f);
  audio->Render(kRate / 20);
  // A full-volume voice has an RMS of about 0.354, so 0.3 leaves room for small losses and still
  // fails if the earlier silence sticks.
  EXPECT_GT(test::Rms(audio->Render(kRate / 10)), 0.3);
}

TEST_F(AudioTest, SettingsOutOfRangeAreHeldToWhatCanBePlayed) {
  AudioSource* s = Voice(1.0f, 1.0f);
  // Each row holds what is set, then what must read back. NaN and infinity both fall to the lowest
  // value, not the nearest end: an infinite pitch reads kMinPitch. A stored NaN would fail the
  // equality checks, since NaN never equals itself.
  const struct {
    float pitch, volume, heldPitch, heldVolume;
  } cases[] = {
      {-3.0f, 7.0f, AudioSource::kMinPitch, 1.0f},
      {NAN, -1.0f, AudioSource::kMinPitch, 0.0f},
      {INFINITY, NAN, AudioSource::kMinPitch, 0.0f},
      {2.98f, 0.58f, 2.98f, 0.58f},
  };
  for (const auto& c : cases) {
    s->SetPitch(c.pitch);
    s->SetVolume(c.volume);
    EXPECT_EQ(s->pitch(), c.heldPitch);
    EXPECT_EQ(s->volume(), c.heldVolume);
    EXPECT_TRUE(std::isfinite(audio->Render(kRate / 100)[0]));
  }
  audio->SetListenerVolume(NAN);
  EXPECT_EQ(audio->listenerVolume(), 0.0f);
}

}  // namespace
}  // namespace rv
