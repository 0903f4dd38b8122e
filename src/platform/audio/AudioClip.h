#pragma once
// A sound: mono 16-bit samples at a sample rate, loaded once onto the output it plays on.
#include <cstdint>
#include <memory>
#include <vector>

namespace rv {

class AudioDevice;
namespace audio {
struct Output;
}

class AudioClip {
 public:
  // `samples` -1..1; values beyond are held to the range.
  AudioClip(AudioDevice& device, const std::vector<float>& samples, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  int sampleRate() const { return sampleRate_; }
  size_t sampleCount() const { return count_; }
  float seconds() const { return sampleRate_ > 0 ? float(count_) / float(sampleRate_) : 0.0f; }
  unsigned buffer() const { return buffer_; }  // the OpenAL buffer; 0 on a silent output

 private:
  std::shared_ptr<audio::Output> output_;
  int sampleRate_;
  size_t count_;
  unsigned buffer_ = 0;
};

}  // namespace rv
