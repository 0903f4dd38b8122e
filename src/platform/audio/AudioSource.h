#pragma once
// A voice on a scene object: plays a clip at a volume and pitch, once or looping. On a silent
// output it keeps its settings and plays nothing.
#include <memory>

#include "platform/core/Component.h"

namespace rv {

class AudioClip;
namespace audio {
struct Output;
}

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;  // the output takes no standstill or negative pitch

  ~AudioSource() override;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  void SetLoop(bool loop);
  // 0..1 of full volume; more plays at full volume.
  void SetVolume(float volume);
  // 1 plays the clip as recorded, 2 an octave up.
  void SetPitch(float pitch);
  void Play();
  void Stop();

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  bool loop() const { return loop_; }
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  // Played and not stopped; a clip played once has also not yet ended.
  bool isPlaying() const;

  void OnDestroy() override;

 private:
  bool Voice();  // makes the OpenAL source on first use; false on a silent output
  void Release();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  std::shared_ptr<audio::Output> output_;
  unsigned source_ = 0;
};

}  // namespace rv
