#pragma once
// One simulated wheel of the player car. Each physics step it probes the ground with a ray along its
// own down axis, computes a spring-damper suspension force and an empirical (Magic Formula) tyre
// force, integrates its own spin and pushes the car body at its position. The object sits at the
// top of the suspension travel, below the car body; its first child is the visible wheel.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/SurfaceGrip.h"
#include "vehicle/TyreModel.h"

namespace rv {

class GameObject;
class ParticleSystem;
class Rigidbody;
class Skidmarks;

class Wheel : public Component {
 public:
  static constexpr float kSmokeDelay = 0.7f;  // s of skidding before smoke starts, of grip before it stops

  float radius = 0.34f;                  // m
  float suspensionTravel = 0.25f;        // m
  float damping = 5000.0f;               // N per m/s
  float inertia = 2.2f;                  // kg·m², the wheel's own
  float grip = 1.0f;                     // factor on the tyre force
  float brakeFrictionTorque = 4000.0f;   // N·m at full brake
  float handbrakeFrictionTorque = 0.0f;  // N·m at full handbrake; set on the wheels it acts on
  float frictionTorque = 10.0f;          // N·m, rolling friction
  float maxSteeringAngle = 28.0f;        // degrees at full steering; 0 on wheels that do not steer
  float massFraction = 0.25f;            // 0..1, share of the car's mass on this wheel
  // What the ground probe may stand on; a level's cars leave out the walls beside the road.
  uint32_t groundLayers = kDefaultRaycastLayers;

  // Tyre coefficients (see TyreModel); a car may replace them before the wheel first runs.
  std::vector<float> a = TyreModel::kDefaultLateral;
  std::vector<float> b = TyreModel::kDefaultLongitudinal;

  // Written by the drivetrain.
  float driveTorque = 0.0f;          // N·m
  float driveFrictionTorque = 0.0f;  // N·m, engine drag reflected to this wheel
  float drivetrainInertia = 0.0f;    // kg·m², engine inertia reflected to this wheel
  // Written by the car controller.
  float brake = 0.0f;                 // 0..1
  float handbrake = 0.0f;             // 0 or 1
  float steering = 0.0f;              // -1..1, positive steers right
  float suspensionForceInput = 0.0f;  // N added to every step's suspension force
  int MaxSmoke = 10;                  // smoke particles at most, at slip ratio 1

  // Results of the last step.
  float angularVelocity = 0.0f;  // rad/s, positive rolling forward
  float slipRatio = 0.0f;        // longitudinal slip ratio
  float slipVelo = 0.0f;         // m/s, sliding speed of the tyre over the ground
  float compression = 0.0f;      // 0..1, 1 fully compressed (above 1 inside a step when bottomed out)
  float surfaceGrip = SurfaceGrip::kDryAsphalt;  // what the ground under the wheel lets it grip
  float rotation = 0.0f;                         // rad, accumulated spin of the model
  bool onGround = false;

  // The anti-lock eased this wheel's brake in its last step.
  bool AntiLockActing() const;
  // The tyre model of `a` and `b` as they were when the wheel started (TyreModel has the units).
  const TyreModel& tyre() const { return tyre_; }
  float CalcLongitudinalForce(float Fz, float slip) const { return tyre_.LongitudinalForce(Fz, slip); }
  float CalcLateralForce(float Fz, float slipAngle) const { return tyre_.LateralForce(Fz, slipAngle); }
  float CalcLongitudinalForceUnit(float Fz, float slip) const {
    return tyre_.LongitudinalForceUnit(Fz, slip);
  }
  float CalcLateralForceUnit(float Fz, float slipAngle) const {
    return tyre_.LateralForceUnit(Fz, slipAngle);
  }
  // At this wheel's last velocity over the ground and ground normal.
  Vec3 CombinedForce(float Fz, float slip, float slipAngle) const {
    return tyre_.CombinedForce(Fz, slip, slipAngle, localVelo, groundNormal);
  }
  // Takes `a` and `b` into the tyre model and finds its peaks; the wheel calls it once at start.
  void InitSlipMaxima() { tyre_ = TyreModel(a, b); }
  // Force sub-steps of one physics step at this spin: fewer as the wheel spins faster.
  static int SubStepCount(float angularVelocity);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  Vec3 SuspensionForce();
  float SlipRatio() const;
  float SlipAngle() const;
  Vec3 RoadForce();

  float AbsGrip = 0.0f;                                  // grip raised for the anti-lock mode
  GameObject* model = nullptr;                           // the visible wheel, the first child
  float absFactor = 1.0f;                                // anti-lock factor on the brake torque: 1 or 0.14
  float brakeOUT = 0.0f;                                 // brake factor: 0.2 while driven, else 1
  float fullCompressionSpringForce = 0.0f;               // N
  Vec3 wheelVelo{0.0f};                                  // m/s, world velocity of the body at the wheel
  Vec3 localVelo{0.0f};                                  // m/s, the same in the unsteered wheel frame
  Vec3 groundNormal{0.0f};                               // unit, in the unsteered wheel frame
  float normalForce = 0.0f;                              // N, tyre load
  Vec3 suspensionForce{0.0f};                            // N, world
  Vec3 roadForce{0.0f};                                  // N, world
  Vec3 up{0.0f}, right{0.0f}, forward{0.0f}, pos{0.0f};  // world axes (right, forward steered), m
  Quat localRotation{kIdentity};                         // steering rotation about the local y axis
  Quat inverseLocalRotation{kIdentity};
  float slipAngle = 0.0f;     // rad
  Rigidbody* body = nullptr;  // the car body
  TyreModel tyre_;
  float oldAngle = 0.0f;               // degrees, steering angle at the end of the last step
  int esp = 0;                         // the "ESP" setting
  int lastSkid = -1;                   // this wheel's last skid-mark section; -1 not marking
  Handle<Skidmarks> skid;              // the level's skid-mark builder; may be absent
  int smoke = 0;                       // the "smoke" setting
  float TimerSmoke = kSmokeDelay;      // s, hysteresis between skidding and smoking
  ParticleSystem* particle = nullptr;  // the tyre smoke on the wheel's own object; may be absent

  bool CheckConfiguration();
  float FrictionTorque() const;
  void OnTheGround(const RaycastHit& hit);
  void InTheAir();
  void MarksAndSmoke(const RaycastHit& hit);
  void PlaceModel();
};

}  // namespace rv
