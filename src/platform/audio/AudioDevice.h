#pragma once
// The sound output: OpenAL Soft behind clips, sources and the listener. Without a sound device
// everything still works and nothing is heard; one log line says so. A loopback output mixes into
// memory instead of a speaker, so tests can listen to what the game plays.
#include <memory>
#include <string>
#include <vector>

namespace rv {

namespace audio {
struct Output;  // the OpenAL device and context, shared by the clips and sources made on it
}

class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;  // Hz, of the clips and of the loopback mix

  // The default output; a silent one when there is none.
  static std::unique_ptr<AudioDevice> Open();
  // A mono output that mixes only when asked (Render); silent when OpenAL has no loopback.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = kSampleRate);
  ~AudioDevice();

  // Something is heard (or, for the loopback, rendered).
  bool audible() const;
  // 0..1, the volume of everything; out-of-range values are held to the range.
  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  // While suspended nothing is heard, whatever the listener's volume; the volume returns after.
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }
  // Loopback only: mixes the next `frames` samples of every playing source, mono, -1..1.
  std::vector<float> Render(int frames);
  // Once a frame: an output that went away (a sound card unplugged) is noticed and said once.
  void CheckConnected();

  const std::shared_ptr<audio::Output>& output() const { return output_; }

 private:
  explicit AudioDevice(std::shared_ptr<audio::Output> output);

  std::shared_ptr<audio::Output> output_;
  void ApplyGain();

  float listenerVolume_ = 1.0f;
  bool suspended_ = false;
  bool lost_ = false;
};

}  // namespace rv
