#include "vehicle/SoundController.h"

#include <cmath>

#include "persistence/Keys.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Tags.h"

namespace rv {

float SoundController::EnginePitch(float rpm, float pitchAmplitude, float pitchSlope) {
  return 2.0f * std::sqrt(rpm) / (pitchAmplitude - pitchSlope * rpm) + 0.5f;
}

namespace {

// A voice for `clip` on a new "audio" child of `car`.
AudioSource* Voice(GameObject& car, const std::shared_ptr<const AudioClip>& clip) {
  GameObject* o = car.scene().CreateObject(kAudioTag, &car);
  o->tag = kAudioTag;
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(clip);
  return source;
}

}  // namespace

AudioSource* SoundController::CreateAudioSource(const std::shared_ptr<const AudioClip>& clip) {
  AudioSource* source = Voice(gameObject(), clip);
  source->SetLoop(true);
  source->SetVolume(0.0f);
  source->Play();
  return source;
}

void SoundController::Start() {
  sound = keys::Read(store(), keys::kSound);
  esp = keys::ReadChoice(store(), keys::kESP, keys::kAidLevels);
  engineSource = CreateAudioSource(engine);
  skidSource = CreateAudioSource(skid);
  abs = CreateAudioSource(Abs);
  turnSignalSource = CreateAudioSource(turnSignalClip);
  impactSource = Voice(gameObject(), impact);
  car = gameObject().GetComponent<CarController>();
  drivetrain = gameObject().GetComponent<Drivetrain>();
}

void SoundController::PlayImpact() {
  if (!impactSource) return;
  impactSource->Stop();
  impactSource->Play();
}

void SoundController::LateUpdate() {
  if (sound != kSoundOn) {
    Component::engine().audio().SetListenerVolume(0.0f);  // the clip field `engine` hides the engine
    return;
  }
  if (!car || !drivetrain) return;
  engineSource->SetPitch(EnginePitch(drivetrain->rpm, pitchAmplitude, pitchSlope));
  engineSource->SetVolume(drivetrain->throttle * kEngineVolumePerThrottle + kEngineIdleVolume);
  skidVolume = car->slipVelo() * kSkidVolumePerSlipVelo;
  const bool antiLock = esp >= 1 && car->brake != 0.0f && drivetrain->slipRatio < kAbsSlipRatio;
  abs->SetVolume(antiLock ? 1.0f : 0.0f);
  const bool sliding = std::fabs(car->AllWheelsSlipRatio) > MinSlipValue;
  skidSource->SetVolume(sliding ? Clamp(skidVolume, kSkidVolumeMin, kSkidVolumeMax) * skidVolumeScale : 0.0f);
  turnSignalSource->SetVolume(turnSignalOn ? 1.0f : 0.0f);
}

}  // namespace rv
