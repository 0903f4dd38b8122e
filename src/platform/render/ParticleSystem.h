#pragma once
// Soft grey billboards that rise, grow and fade: the tyre smoke. Particles live in world space, so a
// moving emitter leaves a trail. Stop ends the emission here and in the child systems, and the live
// particles finish their lives. The simulation runs on scaled time, headless runs included.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace rv {

struct Particle {
  Vec3 position{0.0f};    // m, world
  Vec3 velocity{0.0f};    // m/s
  float age = 0.0f;       // s
  float lifetime = 1.0f;  // s
  float size = 0.0f;      // m, edge of the billboard at birth
};

class ParticleSystem : public Component {
 public:
  // Joins the scene's render world while enabled on an active object.
  void OnEnable() override;
  void OnDisable() override;

  bool playOnAwake = true;
  int maxParticles = 100;      // live particles at most; lowering it drops none already alive
  float emissionRate = 20.0f;  // particles/s while emitting
  float startLifetime = 1.6f;  // s
  float startSize = 0.35f;     // m
  float sizeGrowth = 1.1f;     // m/s, added to the size over a particle's life
  float startSpeed = 0.5f;     // m/s, along the emitter's up axis
  float spread = 0.6f;         // 0..1, random sideways share of the start velocity
  float shapeRadius = 0.15f;   // m, particles are born within this ball around the emitter
  float drag = 1.2f;           // 1/s, velocity lost per second
  float buoyancy = 0.4f;       // m/s², upward pull of warm smoke
  Color startColor{0.78f, 0.78f, 0.78f, 0.5f};  // alpha at birth; fades to 0 at the end of life

  void Awake() override;
  void LateUpdate() override;

  // Starts emitting here and in every child system.
  void Play();
  // Stops emitting here and in every child system; live particles finish.
  void Stop();
  // Removes every live particle at once.
  void Clear() { particles_.clear(); }

  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Edge length and opacity of a particle now.
  float SizeOf(const Particle& p) const { return p.size + sizeGrowth * p.age; }
  float AlphaOf(const Particle& p) const;

  // Advances by `dt` seconds: ages and moves the particles, then emits.
  void Simulate(float dt);

 private:
  void Emit();

  std::vector<Particle> particles_;
  Random random_;          // its own generator: smoke does not disturb the game's random sequence
  float emitDebt_ = 0.0f;  // particles owed by the emission rate, not yet born
  bool emitting_ = false;
};

}  // namespace rv
