/*
 * Each late update ages and moves the particles, drops the expired ones, then turns elapsed time
 * into births through a fractional debt. Play and Stop switch emission for the child systems too,
 * while motion and ageing run regardless, so smoke already in the air finishes after a stop.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace rv {

void ParticleSystem::OnEnable() { scene().render().Add(*this); }
void ParticleSystem::OnDisable() { scene().render().Remove(*this); }

namespace {
constexpr float kFadeInShare = 0.15f;  // of a particle's life spent fading in, so births do not pop
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) emitting_ = true;
}

void ParticleSystem::LateUpdate() { Simulate(time().deltaTime); }

void ParticleSystem::Play() {
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) p->emitting_ = true;
}

void ParticleSystem::Stop() {
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) {
    p->emitting_ = false;
    p->emitDebt_ = 0.0f;
  }
}

float ParticleSystem::AlphaOf(const Particle& p) const {
  // A zero lifetime counts as fully aged, which avoids the division and gives alpha 0.
  const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
  return startColor.a * clamp01(t / kFadeInShare) * clamp01(1.0f - t);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Clamped because a long step would otherwise reverse the velocity: drag 1.2 over 1 s gives
  // -0.2.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + Vec3(0.0f, buoyancy * dt, 0.0f);
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  emitDebt_ += emissionRate * dt;
  // The fraction carries over: 20 per second at 0.016 s adds 0.32 a step, so the fourth step
  // reaches 1.28, emits one and keeps 0.28.
  while (emitDebt_ >= 1.0f) {
    emitDebt_ -= 1.0f;
    // Debt is paid even when the system is full, so no burst follows once places free up.
    if (static_cast<int>(particles_.size()) < maxParticles) Emit();
  }
}

void ParticleSystem::Emit() {
  auto unit = [this] {
    return Vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
  };
  Particle p;
  p.position = transform().position() + unit() * shapeRadius;
  p.velocity = (transform().up() + unit() * spread) * startSpeed;
  p.lifetime = startLifetime * random_.Range(0.8f, 1.2f);
  p.size = startSize;
  particles_.push_back(p);
}

}  // namespace rv
