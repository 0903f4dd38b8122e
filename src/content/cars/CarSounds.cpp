#include "content/cars/CarSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "vehicle/SoundController.h"

namespace rv::content {

namespace {

constexpr int kRate = AudioDevice::kSampleRate;
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
constexpr int kLoopSamples = kRate;  // 1 s: every whole-hertz partial loops
constexpr uint32_t kNoiseSeed = 7;   // the same loops every run

// Engine: harmonics of the firing frequency, loud at the bottom and falling away, with two
// resonances of the exhaust that give it its growl, a half-order lope for an uneven idle, and
// combustion noise pulsed at the firing rate.
constexpr int kEngineHarmonics = 24;
constexpr float kEngineRolloff = 0.9f;  // amplitude of harmonic k is k^-rolloff
constexpr int kEngineResonance1 = 3;    // harmonics lifted by the exhaust
constexpr int kEngineResonance2 = 6;
constexpr float kEngineResonanceGain = 0.35f;
constexpr float kEngineLope = 0.18f;  // amplitude of the half-order partial
constexpr float kEngineNoise = 0.12f;
constexpr float kEngineNoiseCutoff = 0.08f;  // 0..1 of the one-pole filter's coefficient
constexpr float kEnginePeak = 0.6f;

// Screech: a squeal that wavers, its octave, and hiss.
constexpr double kSkidHz = 1100.0;
constexpr double kSkidWaverHz = 7.0;
constexpr double kSkidWaverDepthHz = 70.0;
constexpr float kSkidOctave = 0.3f;
constexpr float kSkidNoise = 0.35f;
constexpr float kSkidNoiseCutoff = 0.45f;
constexpr float kSkidPeak = 0.9f;

// ABS: the valves knock 12 times a second, each knock a decaying buzz.
constexpr int kAbsKnocks = 12;  // per loop (1 s)
constexpr double kAbsBuzzHz = 95.0;
constexpr int kAbsBuzzHarmonics = 7;
constexpr float kAbsDecay = 45.0f;    // 1/s
constexpr float kAbsAttack = 0.002f;  // s
constexpr float kAbsPeak = 0.6f;

// Turn signal: one loop is one blink period, the relay ticking as the lamps go on and tocking as
// they go off.
constexpr float kBlinkPeriod = 0.65f;  // s
constexpr double kTickHz = 2600.0;
constexpr double kTockHz = 1900.0;
constexpr float kClickDecay = 260.0f;    // 1/s
constexpr float kClickAttack = 0.0005f;  // s
constexpr float kTockLevel = 0.7f;
constexpr float kTickPeak = 0.7f;

// Impact: a body thump that drops in pitch, a crunch of noise, and panels ringing at unrelated
// frequencies, all dying away within the clip.
constexpr float kImpactSeconds = 0.9f;
constexpr double kThumpHz = 70.0;
constexpr double kThumpDropHz = 30.0;  // the thump's pitch falls this far as it dies
constexpr float kThumpDecay = 9.0f;    // 1/s
constexpr float kCrunch = 0.8f;
constexpr float kCrunchCutoff = 0.35f;
constexpr float kCrunchDecay = 14.0f;  // 1/s
constexpr double kPanelHz[] = {410.0, 967.0, 1733.0, 2590.0};
constexpr float kPanelLevel = 0.25f;
constexpr float kPanelDecay = 7.0f;  // 1/s
constexpr float kImpactPeak = 0.95f;

// White noise low-passed round the loop: the filter runs over the loop twice and keeps the second
// pass, which starts from the state the first one ended in, so the last sample leads into the first.
std::vector<float> LoopedNoise(int samples, float cutoff, Random& random) {
  std::vector<float> white(static_cast<size_t>(samples));
  for (float& s : white) s = random.Range(-1.0f, 1.0f);
  std::vector<float> out(white.size());
  float state = 0.0f;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < white.size(); ++i) out[i] = state += cutoff * (white[i] - state);
  return out;
}

void Normalise(std::vector<float>& samples, float peak) {
  float most = 0.0f;
  for (float s : samples) most = std::max(most, std::fabs(s));
  if (most > 0.0f)
    for (float& s : samples) s *= peak / most;
}

// A decaying click of `hz` starting at `start` s.
float Click(double t, double start, double hz, float decay, float attack) {
  const double age = t - start;
  if (age < 0.0) return 0.0f;
  const float envelope = std::min(1.0f, float(age) / attack) * std::exp(-decay * float(age));
  return envelope * float(std::sin(kTwoPi * hz * age));
}

std::vector<float> EngineLoop(Random& random) {
  std::vector<float> out(kLoopSamples);
  std::vector<float> phase(kEngineHarmonics + 1);
  for (float& p : phase) p = random.Range(0.0f, float(kTwoPi));
  const std::vector<float> noise = LoopedNoise(kLoopSamples, kEngineNoiseCutoff, random);
  const double f0 = CarSoundLoops::kEngineHz;
  for (int i = 0; i < kLoopSamples; ++i) {
    const double t = double(i) / kRate;
    double s = kEngineLope * std::sin(kTwoPi * f0 * 0.5 * t);
    for (int k = 1; k <= kEngineHarmonics; ++k) {
      float a = std::pow(float(k), -kEngineRolloff);
      if (k == kEngineResonance1 || k == kEngineResonance2) a += kEngineResonanceGain / float(k);
      s += a * std::sin(kTwoPi * f0 * k * t + phase[size_t(k)]);
    }
    // Each firing pushes a burst of noise out of the exhaust.
    const float pulse = 0.5f + 0.5f * float(std::cos(kTwoPi * f0 * t));
    out[size_t(i)] = float(s) + kEngineNoise * pulse * noise[size_t(i)];
  }
  Normalise(out, kEnginePeak);
  return out;
}

std::vector<float> SkidLoop(Random& random) {
  std::vector<float> out(kLoopSamples);
  const std::vector<float> noise = LoopedNoise(kLoopSamples, kSkidNoiseCutoff, random);
  for (int i = 0; i < kLoopSamples; ++i) {
    const double t = double(i) / kRate;
    const double waver = kSkidWaverDepthHz / kSkidWaverHz * std::sin(kTwoPi * kSkidWaverHz * t);
    const double phase = kTwoPi * kSkidHz * t + waver;
    out[size_t(i)] =
        float(std::sin(phase) + kSkidOctave * std::sin(2.0 * phase)) + kSkidNoise * noise[size_t(i)];
  }
  Normalise(out, kSkidPeak);
  return out;
}

std::vector<float> AbsLoop() {
  std::vector<float> out(kLoopSamples);
  const double period = 1.0 / kAbsKnocks;
  for (int i = 0; i < kLoopSamples; ++i) {
    const double t = double(i) / kRate;
    const double start = std::floor(t / period) * period;
    // Square-ish buzz: the fundamental and its odd harmonics.
    double buzz = 0.0;
    for (int k = 1; k <= kAbsBuzzHarmonics; k += 2)
      buzz += std::sin(kTwoPi * kAbsBuzzHz * k * (t - start)) / k;
    const float age = float(t - start);
    out[size_t(i)] = float(buzz) * std::min(1.0f, age / kAbsAttack) * std::exp(-kAbsDecay * age);
  }
  Normalise(out, kAbsPeak);
  return out;
}

std::vector<float> TickLoop() {
  const int samples = static_cast<int>(std::lround(kBlinkPeriod * kRate));
  std::vector<float> out(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double t = double(i) / kRate;
    out[size_t(i)] = Click(t, 0.0, kTickHz, kClickDecay, kClickAttack) +
                     kTockLevel * Click(t, kBlinkPeriod * 0.5, kTockHz, kClickDecay, kClickAttack);
  }
  Normalise(out, kTickPeak);
  return out;
}

std::vector<float> ImpactSound(Random& random) {
  const int samples = static_cast<int>(std::lround(kImpactSeconds * kRate));
  std::vector<float> out(static_cast<size_t>(samples));
  const std::vector<float> noise = LoopedNoise(samples, kCrunchCutoff, random);
  double thumpPhase = 0.0;
  for (int i = 0; i < samples; ++i) {
    const double t = double(i) / kRate;
    const float thumpLife = std::exp(-kThumpDecay * float(t));
    thumpPhase += kTwoPi * (kThumpHz - kThumpDropHz * (1.0 - thumpLife)) / kRate;
    double panels = 0.0;
    for (double hz : kPanelHz) panels += std::sin(kTwoPi * hz * t);
    // The tail fades to silence over the last tenth, so the clip ends without a click.
    const float tail = std::min(1.0f, float(samples - i) / (0.1f * float(samples)));
    out[size_t(i)] = tail * (thumpLife * float(std::sin(thumpPhase)) +
                             kCrunch * std::exp(-kCrunchDecay * float(t)) * noise[size_t(i)] +
                             kPanelLevel * std::exp(-kPanelDecay * float(t)) * float(panels));
  }
  Normalise(out, kImpactPeak);
  return out;
}

std::shared_ptr<const AudioClip> Load(AudioDevice& device, const std::vector<float>& samples) {
  return std::make_shared<AudioClip>(device, samples, kRate);
}

}  // namespace

const CarSoundLoops& CarSounds() {
  static const CarSoundLoops loops = [] {
    Random random(kNoiseSeed);
    CarSoundLoops l;
    l.engine = EngineLoop(random);
    l.skid = SkidLoop(random);
    l.abs = AbsLoop();
    l.tick = TickLoop();
    l.impact = ImpactSound(random);
    return l;
  }();
  return loops;
}

SoundController* AddCarSound(GameObject& car) {
  AudioDevice& device = car.scene().engine().audio();
  const CarSoundLoops& loops = CarSounds();
  auto* sound = car.AddComponent<SoundController>();
  sound->engine = Load(device, loops.engine);
  sound->skid = Load(device, loops.skid);
  sound->Abs = Load(device, loops.abs);
  sound->turnSignalClip = Load(device, loops.tick);
  sound->impact = Load(device, loops.impact);
  return sound;
}

}  // namespace rv::content
