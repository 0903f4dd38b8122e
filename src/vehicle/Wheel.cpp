#include "vehicle/Wheel.h"

#include <cmath>
#include <string>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Skidmarks.h"

namespace rv {

namespace {

// Anti-lock and brakes.
constexpr int kAntiLockFrom = 1;  // "ESP" from which the anti-lock factor and raised grip act
constexpr float kAbsGripFactor = 1.22f;
constexpr float kAbsSlip = 0.046f;  // |slip ratio| above which the anti-lock eases the brake
constexpr float kAbsBrake = 0.14f;
constexpr float kFullBrake = 1.0f;
constexpr float kDrivenBrake = 0.2f;  // brake factor while the drive pushes the wheel

// Sub-steps: ten at rest, fewer as the wheel spins faster.
constexpr float kSubStepSpinLimit = 100.0f;  // rad/s
constexpr float kSpinPerSubStep = 10.0f;     // rad/s
constexpr int kMinSubSteps = 1;

// Slip ratio and slip angle fade out towards standstill.
constexpr float kSlipRatioFade = 0.25f;  // per m/s: full from 4 m/s
constexpr float kSlipAngleFade = 0.5f;   // per m/s: full from 2 m/s

// Skid marks and tyre smoke.
constexpr float kSkidSlip = 0.2f;  // |slip ratio| above which the tyre marks the road
constexpr int kSmokeOn = 1;

// Twice the wheel's share of the weight at full compression, so that it rests half compressed.
constexpr float kFullCompressionGravityFactor = -2.0f;

}  // namespace

int Wheel::SubStepCount(float angularVelocity) {
  const int n = static_cast<int>((kSubStepSpinLimit - std::fabs(angularVelocity)) / kSpinPerSubStep);
  return n < kMinSubSteps ? kMinSubSteps : n;
}

bool Wheel::AntiLockActing() const { return absFactor == kAbsBrake; }

void Wheel::Awake() {
  // Any other value would give the wheel aids the car controller does not run.
  esp = keys::ReadChoice(store(), keys::kESP, keys::kAidLevels);
  smoke = keys::Read(store(), keys::kSmoke);
  Transform* first = transform().GetChild(0);
  model = first ? &first->gameObject() : nullptr;
}

bool Wheel::CheckConfiguration() {
  const std::string who = "Wheel \"" + gameObject().name + "\": ";
  if (!body) {
    log::Error(who + "no rigid body on the wheel or above it; the wheel is switched off");
    return false;
  }
  if (!TyreModel::Readable(a, b)) {
    log::Error(who + "tyre coefficients too short (a has " + std::to_string(a.size()) + ", needs " +
               std::to_string(TyreModel::kLateralCoefficients) + "; b has " + std::to_string(b.size()) +
               ", needs " + std::to_string(TyreModel::kLongitudinalCoefficients) +
               "); the wheel is switched off");
    return false;
  }
  InitSlipMaxima();
  if (!(tyre_.maxSlip() > 0.0f) || !(tyre_.maxAngle() > 0.0f)) {
    log::Error(who + "tyre curves are not positive at their first slip step (maxSlip " +
               std::to_string(tyre_.maxSlip()) + ", maxAngle " + std::to_string(tyre_.maxAngle()) +
               "); the wheel is switched off");
    return false;
  }
  return true;
}

void Wheel::Start() {
  body = gameObject().GetComponentInParent<Rigidbody>();
  if (!CheckConfiguration()) {
    SetEnabled(false);
    return;
  }
  fullCompressionSpringForce =
      body->mass() * massFraction * kFullCompressionGravityFactor * physics().gravity().y;
  AbsGrip = grip * kAbsGripFactor;
  skid = scene().FindObjectOfType<Skidmarks>();
  particle = gameObject().GetComponent<ParticleSystem>();
  if (smoke == 0 && particle) particle->Stop();
}

float Wheel::FrictionTorque() const {
  return driveFrictionTorque + (frictionTorque + (brakeFrictionTorque * brake * absFactor * brakeOUT +
                                                  handbrakeFrictionTorque * handbrake));
}

void Wheel::FixedUpdate() {
  if (esp >= kAntiLockFrom) {
    absFactor = std::fabs(slipRatio) > kAbsSlip && brake > 0.0f ? kAbsBrake : kFullBrake;
    grip = AbsGrip;
  }
  brakeOUT = driveTorque > 0.0f ? kDrivenBrake : kFullBrake;
  pos = transform().position();
  up = transform().up();

  const float reach = radius + suspensionTravel;
  RaycastHit hit;
  // A trigger is no ground: the probe looks through one in front of the road.
  onGround = physics().Raycast(pos, -up, hit, reach, groundLayers, TriggerHits::Ignore);
  if (onGround)
    OnTheGround(hit);
  else
    InTheAir();
  MarksAndSmoke(hit);

  compression = clamp01(compression);
  rotation += angularVelocity * time().deltaTime;
  PlaceModel();
}

void Wheel::OnTheGround(const RaycastHit& hit) {
  const GameObject* ground = hit.gameObject();
  const SurfaceGrip* surface = ground ? ground->GetComponent<SurfaceGrip>() : nullptr;
  surfaceGrip = surface ? surface->GripAt(hit.point) : SurfaceGrip::kDryAsphalt;
  groundNormal = transform().InverseTransformDirection(inverseLocalRotation * hit.normal);
  compression = 1.0f - (hit.distance - radius) / suspensionTravel;
  wheelVelo = body->GetPointVelocity(pos);
  localVelo = transform().InverseTransformDirection(inverseLocalRotation * wheelVelo);
  suspensionForce = SuspensionForce();
  roadForce = RoadForce();
  body->AddForceAtPosition(suspensionForce + roadForce, pos);
}

void Wheel::InTheAir() {
  const float dt = time().deltaTime;
  suspensionForce = Vec3(0.0f);
  roadForce = Vec3(0.0f);
  const float I = inertia + drivetrainInertia;
  angularVelocity = driveTorque * dt / I + angularVelocity;
  const float loss = dt * FrictionTorque() / I;
  if (std::fabs(angularVelocity) > loss)
    angularVelocity -= loss * sign(angularVelocity);
  else
    angularVelocity = 0.0f;
  slipRatio = 0.0f;
  slipVelo = 0.0f;
}

void Wheel::MarksAndSmoke(const RaycastHit& hit) {
  // Only a wheel on the ground slips, so the hit is the ground's whenever a mark is laid.
  const float dt = time().deltaTime;
  const float slip = std::fabs(slipRatio);
  if (skid && slip > kSkidSlip) {
    lastSkid = skid->AddSkidMark(hit.point, hit.normal, slip - kSkidSlip, lastSkid);
    if (smoke != kSmokeOn) return;
    if (TimerSmoke > 0.0f && particle) TimerSmoke -= dt;
    if (TimerSmoke < 0.0f && particle) {
      particle->Play();
      particle->maxParticles = static_cast<int>(slip * static_cast<float>(MaxSmoke));
    }
    return;
  }
  lastSkid = -1;
  if (smoke != kSmokeOn) return;
  if (TimerSmoke <= kSmokeDelay && particle) TimerSmoke += dt;
  if (TimerSmoke >= kSmokeDelay && particle) particle->Stop();
}

void Wheel::PlaceModel() {
  if (!model) return;
  model->transform().SetLocalPosition(Vec3(0.0f, (compression - 1.0f) * suspensionTravel, 0.0f));
  model->transform().SetLocalRotation(Euler(rotation * kRadToDeg, maxSteeringAngle * steering, 0.0f));
}

Vec3 Wheel::SuspensionForce() {
  normalForce = compression * fullCompressionSpringForce;
  return up * (suspensionForceInput + (normalForce - damping * Dot(localVelo, groundNormal)));
}

float Wheel::SlipRatio() const {
  const float v = Dot(wheelVelo, forward);
  // Standing exactly still the ratio is its limit as the speed goes to 0: the spin alone. With 0
  // the tyre would give no force, and a car at rest could not pull away from its spinning wheels.
  if (v == 0.0f) return kSlipRatioFade * angularVelocity * radius;
  return clamp01(std::fabs(v) * kSlipRatioFade) * ((angularVelocity * radius - v) / std::fabs(v));
}

float Wheel::SlipAngle() const {
  const Vec3 h(localVelo.x, 0.0f, localVelo.z);
  if (Dot(h, h) < kFloatEpsilon) return 0.0f;
  const float s = Clamp(normalise(h).x, -1.0f, 1.0f);
  const float k = clamp01(Magnitude(localVelo) * kSlipAngleFade);
  return -(k * (k * Asin(s)));
}

Vec3 Wheel::RoadForce() {
  const float dt = time().deltaTime;
  const int n = SubStepCount(angularVelocity);
  const float perStep = 1.0f / static_cast<float>(n);
  const float newAngle = maxSteeringAngle * steering;
  const float I = inertia + drivetrainInertia;
  const float driveGain = perStep * (driveTorque * dt) / I;
  const float frictionLoss = (perStep * (dt * FrictionTorque())) / I;
  const float invMass = 1.0f / body->mass();

  Vec3 total(0.0f);
  for (int i = 0; i < n; ++i) {
    const float sweep = static_cast<float>(i) / static_cast<float>(n);
    localRotation = Euler(0.0f, oldAngle + sweep * (newAngle - oldAngle), 0.0f);
    inverseLocalRotation = glm::inverse(localRotation);
    forward = transform().TransformDirection(localRotation * kForward);
    right = transform().TransformDirection(localRotation * kRight);
    slipRatio = SlipRatio();
    slipAngle = SlipAngle();
    const Vec3 f = ((perStep * grip) * surfaceGrip) * CombinedForce(normalForce, slipRatio, slipAngle);
    const Vec3 fw = transform().TransformDirection(localRotation * f);
    // The drive spins the wheel up; the tyre's longitudinal force, before steering, spins it down.
    angularVelocity = driveGain + (angularVelocity - (f.z * radius * dt) / I);
    // Friction slows the spin towards zero and never reverses it.
    if (std::fabs(angularVelocity) > frictionLoss)
      angularVelocity -= frictionLoss * sign(angularVelocity);
    else
      angularVelocity = 0.0f;
    // The tyre's estimate of the ground speed reacts within the step to the force it produced.
    wheelVelo += ((fw * invMass) * dt) * perStep;
    total += fw;
  }
  const float spinSlide = angularVelocity * radius - Dot(wheelVelo, forward);
  const float sideSlide = Dot(wheelVelo, right);
  slipVelo = std::sqrt(spinSlide * spinSlide + sideSlide * sideSlide);
  oldAngle = newAngle;
  return total;
}

}  // namespace rv
