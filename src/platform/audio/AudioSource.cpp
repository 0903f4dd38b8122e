/*
 * Keeps a sound's settings in members and mirrors them to an OpenAL source made on first need.
 * Setters store the value first and then call Voice, so a source created at that moment already
 * starts with it. With no source to be had, the members alone carry the state.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace rv {

AudioSource::~AudioSource() { Release(); }

void AudioSource::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor; zeroing source_ makes the second run do nothing.
void AudioSource::Release() {
  if (source_ && output_->Bind()) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
  }
  source_ = 0;
}

bool AudioSource::Voice() {
  if (source_) return output_->Bind();
  output_ = engine().audio().output();
  if (!output_->Bind()) return false;
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) {
    source_ = 0;  // the output ran out of voices: this one stays silent
    return false;
  }
  alSourcef(source_, AL_GAIN, volume_);
  alSourcef(source_, AL_PITCH, pitch_);
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->buffer()));
  return true;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  if (!Voice()) return;
  // OpenAL rejects a new buffer on a playing source, so it stops first. A source that was told to
  // play then starts the new clip from its beginning.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->buffer()) : 0);
  if (playing_) alSourcePlay(source_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (Voice()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? clamp01(volume) : 0.0f;
  if (Voice()) alSourcef(source_, AL_GAIN, volume_);
}

void AudioSource::SetPitch(float pitch) {
  // A pitch the output cannot play (standing, backwards, not a number) plays as slow as it can.
  pitch_ = std::isfinite(pitch) && pitch > kMinPitch ? pitch : kMinPitch;
  if (Voice()) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioSource::Play() {
  playing_ = true;
  if (Voice()) alSourcePlay(source_);
}

bool AudioSource::isPlaying() const {
  // With no source to ask, the answer is the last wish: after Play on a silent output this stays
  // true until Stop. Testing source_ first also matters because output_ is null until Voice has
  // run.
  if (!playing_ || !source_ || !output_->Bind()) return playing_;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioSource::Stop() {
  playing_ = false;
  if (Voice()) alSourceStop(source_);
}

}  // namespace rv
