/*
 * Turns float samples into a 16-bit OpenAL buffer and deletes it with the clip. On a silent output
 * or unusable input the buffer stays 0, while rate and length are kept.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Math.h"

namespace rv {

namespace {
constexpr float kPcmFullScale = 32767.0f;
}

AudioClip::AudioClip(AudioDevice& device, const std::vector<float>& samples, int sampleRate)
    : output_(device.output()), sampleRate_(sampleRate), count_(samples.size()) {
  if (!output_->Bind() || samples.empty() || sampleRate <= 0) return;
  std::vector<int16_t> pcm(samples.size());
  // Clamping comes first because 1.5 scaled would not fit 16 bits: it becomes 32767, while 0.5
  // gives 16384.
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(Clamp(samples[i], -1.0f, 1.0f) * kPcmFullScale));
  alGenBuffers(1, &buffer_);
  alBufferData(buffer_, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               sampleRate);
}

AudioClip::~AudioClip() {
  if (buffer_ && output_->Bind()) alDeleteBuffers(1, &buffer_);
}

}  // namespace rv
