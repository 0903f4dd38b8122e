#include "platform/audio/AudioDevice.h"

#include <AL/alext.h>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace rv {

namespace audio {

namespace {
const Output* current = nullptr;  // whose context OpenAL has now
}

Output::~Output() {
  if (context) {
    if (current == this) current = nullptr;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  // The device closes last, since OpenAL refuses to close one that still has a context.
  if (device) alcCloseDevice(device);
}

// Goes before OpenAL calls on this output's clips and sources, as those act on whichever context
// is current. Remembering the last one bound spares a switch on repeated calls.
bool Output::Bind() const {
  if (!context) return false;
  if (current != this) {
    alcMakeContextCurrent(context);
    current = this;
  }
  return true;
}

}  // namespace audio

namespace {
std::shared_ptr<audio::Output> Silent(const std::string& why) {
  log::Warning("no sound: " + why + "; the game goes on silently");
  return std::make_shared<audio::Output>();
}

bool MakeContext(audio::Output& out, const ALCint* attributes) {
  out.context = alcCreateContext(out.device, attributes);
  return out.context != nullptr;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  auto out = std::make_shared<audio::Output>();
  out->device = alcOpenDevice(nullptr);
  if (!out->device) return std::unique_ptr<AudioDevice>(new AudioDevice(Silent("no sound device")));
  // On this failure the local Output is dropped, and its destructor closes the device already
  // opened.
  if (!MakeContext(*out, nullptr))
    return std::unique_ptr<AudioDevice>(new AudioDevice(Silent("the sound device refused a context")));
  return std::unique_ptr<AudioDevice>(new AudioDevice(out));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    return std::unique_ptr<AudioDevice>(new AudioDevice(Silent("OpenAL has no loopback output")));
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto out = std::make_shared<audio::Output>();
  out->loopback = true;
  out->device = open(nullptr);
  // Pairs of key and value, ended by 0. Mono floats make one frame exactly one float, which is
  // what Render's buffer is sized for.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_MONO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  if (!out->device || !MakeContext(*out, attributes))
    return std::unique_ptr<AudioDevice>(new AudioDevice(Silent("the loopback output did not open")));
  return std::unique_ptr<AudioDevice>(new AudioDevice(out));
}

AudioDevice::AudioDevice(std::shared_ptr<audio::Output> output) : output_(std::move(output)) {}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::audible() const { return output_->live(); }

void AudioDevice::SetListenerVolume(float volume) {
  listenerVolume_ = std::isfinite(volume) ? clamp01(volume) : 0.0f;
  ApplyGain();
}

void AudioDevice::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  ApplyGain();
}

void AudioDevice::ApplyGain() {
  if (output_->Bind()) alListenerf(AL_GAIN, suspended_ ? 0.0f : listenerVolume_);
}

std::vector<float> AudioDevice::Render(int frames) {
  // Without a loopback the caller still gets `frames` samples, all zero; a negative count gives an
  // empty list.
  std::vector<float> samples(static_cast<size_t>(frames > 0 ? frames : 0), 0.0f);
  if (!output_->loopback || !output_->Bind() || samples.empty()) return samples;
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(output_->device, "alcRenderSamplesSOFT"));
  render(output_->device, samples.data(), frames);
  return samples;
}

void AudioDevice::CheckConnected() {
  if (lost_ || !output_->live() || output_->loopback) return;
  if (!alcIsExtensionPresent(output_->device, "ALC_EXT_disconnect")) return;
  // Starts as connected, so a query that writes nothing is not taken for a lost device.
  ALCint connected = 1;
  alcGetIntegerv(output_->device, ALC_CONNECTED, 1, &connected);
  if (connected) return;
  lost_ = true;
  log::Warning("the sound device went away; the game goes on silently");
}

}  // namespace rv
