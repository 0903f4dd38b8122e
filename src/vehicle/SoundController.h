#pragma once
// The player car's sounds: the engine, sliding tyres, the ABS chatter and the turn-signal tick,
// and the crash. Four looping voices on "audio" children of the car play from the start of the
// level; every frame the engine follows the revs and the throttle, and the other three are turned
// up or down. The crash has a voice of its own, played once when asked. With sound off in the
// settings the listener is muted instead.
//
// The frame's listener volume is decided here, after the run controller's: the car's step runs in
// LateUpdate, once every Update (where the run controller sets full or silent volume for running
// and paused) is done, so a muted game stays muted.
#include <memory>

#include "platform/core/Component.h"

namespace rv {

class AudioClip;
class AudioSource;
class CarController;
class Drivetrain;

class SoundController : public Component {
 public:
  static constexpr int kSoundOn = 1;
  static constexpr float kEngineVolumePerThrottle = 2.8f;
  static constexpr float kEngineIdleVolume = 0.58f;
  static constexpr float kSkidVolumePerSlipVelo = 0.014f;  // per m/s
  static constexpr float kSkidVolumeMin = 0.014f;
  static constexpr float kSkidVolumeMax = 0.07f;
  static constexpr float kAbsSlipRatio = -0.035f;  // drive-wheel slip below which ABS works

  // Engine pitch at `rpm` for a pitch curve: 2 √rpm / (pitchAmplitude - pitchSlope rpm) + 0.5.
  static float EnginePitch(float rpm, float pitchAmplitude, float pitchSlope);

  std::shared_ptr<const AudioClip> engine;  // the loops, set per car
  std::shared_ptr<const AudioClip> skid;
  std::shared_ptr<const AudioClip> Abs;
  std::shared_ptr<const AudioClip> turnSignalClip;
  std::shared_ptr<const AudioClip> impact;  // the crash, played once
  float pitchAmplitude = 87.0f;             // constant term of the engine pitch curve
  float pitchSlope = 0.009f;                // per rpm, rpm term of the engine pitch curve
  float skidVolumeScale = 1.0f;             // scale of the skid volume
  float MinSlipValue = 0.06f;               // slip ratio above which the tyres are heard
  int sound = kSoundOn;                     // "sound": 1 on, anything else off
  int esp = 0;                              // "ESP": 0 off, 1 ABS, 2 ABS and ESP
  float skidVolume = 0.0f;                  // raw skid volume from the wheels' slip velocity
  bool turnSignalOn = false;                // a turn signal blinks (set by the dashboard every frame)

  AudioSource* engineSource = nullptr;
  AudioSource* skidSource = nullptr;
  AudioSource* abs = nullptr;
  AudioSource* turnSignalSource = nullptr;
  AudioSource* impactSource = nullptr;
  CarController* car = nullptr;
  Drivetrain* drivetrain = nullptr;

  // A new looping, silent, playing voice for `clip` on an "audio" child of the car.
  AudioSource* CreateAudioSource(const std::shared_ptr<const AudioClip>& clip);
  // The crash, from its start, at full volume.
  void PlayImpact();

  void Start() override;
  void LateUpdate() override;
};

}  // namespace rv
