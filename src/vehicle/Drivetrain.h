#pragma once
// Engine and gearbox of the player car. Each physics step it shifts (in the automatic modes),
// computes the engine torque from the throttle and the revs, and hands drive torque, engine drag
// and reflected inertia to the powered wheels; each frame it turns the cockpit needles and takes
// the manual gear keys.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rv {

class GameObject;
class Rigidbody;
class Wheel;

class Drivetrain : public Component {
 public:
  // Gear numbers index gearRatios: reverse, neutral, then the forward gears 1, 2, ...
  static constexpr int kReverseGear = 0;
  static constexpr int kNeutralGear = 1;
  static constexpr int kFirstGear = 2;
  // Gearbox modes ("kpp").
  static constexpr int kShiftAtTorquePeak = 0;
  static constexpr int kShiftLate = 1;
  static constexpr int kManual = 2;

  std::vector<Wheel*> poweredWheels;
  std::vector<float> gearRatios;  // per gear; reverse negative, neutral 0
  float finalDriveRatio = 3.23f;
  float minRPM = 800.0f;                     // rpm, idle
  float maxRPM = 6400.0f;                    // rpm, rev limit
  float maxTorque = 664.0f;                  // N·m, peak engine torque
  float torqueRPM = 4000.0f;                 // rpm of peak torque
  float maxPower = 317000.0f;                // W, peak power
  float powerRPM = 5000.0f;                  // rpm of peak power
  float engineInertia = 0.3f;                // kg·m²
  float engineBaseFriction = 25.0f;          // N·m of drag at 0 rpm
  float engineRPMFriction = 0.02f;           // N·m of drag per rpm
  Vec3 engineOrientation{0.0f, 0.0f, 1.0f};  // world axis of the engine's reaction torque
  float throttle = 0.0f;                     // 0..1, written by the car controller
  int gear = kNeutralGear;
  float rpm = 0.0f;                      // rpm
  int gearboxMode = kShiftAtTorquePeak;  // the "kpp" setting
  float UpRPM = 2000.0f;                 // rpm, how much later mode 1 shifts
  float automaticLaunchRPM = 500.0f;     // rpm, launch offset of the automatic modes
  float speed = 0.0f;                    // rad/s, car speed over a powered wheel's radius
  float slipRatio = 0.0f;                // mean slip of the powered wheels, signed by the drive direction
  float ratio = 0.0f;                    // overall ratio of the current gear

  // Cockpit needles (optional) and their calibration.
  GameObject* rpmNeedle = nullptr;        // tachometer needle
  GameObject* speedNeedle = nullptr;      // speedometer needle
  int speedometerLimit = 180;             // km/h, end of the speedometer scale
  float rpmNeedleScale = -0.031f;         // degrees per rpm
  float speedNeedleScale = -3.4f;         // degrees per m/s
  bool quadraticSpeedCorrection = false;  // quadratic speedometer correction on
  float quadraticCorrectionKmh = 110.0f;  // km/h above which the correction grows
  float DoubleCorrectSpeed = 0.01f;       // degrees per (m/s)², target of the correction
  float rpmNeedleZero = -5.0f;            // degrees, zero offset of the tachometer
  float speedNeedleZero = -5.0f;          // degrees, zero offset of the speedometer

  // Engine torque (N·m) at `rpm` and full throttle. Past the rev limit it is 0 and the throttle drops.
  float CalcEngineTorque();
  void GearUp();
  void GearDown();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  bool CheckConfiguration();
  void AutomaticShift();
  void FreeRevving(float minimum);
  void InGear(float minimum);
  void LaunchSpeedUp();
  void TurnNeedles();
  bool belowOverRev() const;
  // Engine torque (N·m) at `at` rpm and full throttle, with nothing past the rev limit.
  float TorqueAt(float at) const;
  // Whether the free engine gains revs briskly at its present revs and this throttle.
  bool FreeEngineRevsUp() const;

  float startRPM = 0.0f;                   // rpm held over from neutral for the manual launch
  float startAngularVelo = 0.0f;           // rad/s, the same
  float engineAngularAcceleration = 0.0f;  // rad/s², in neutral
  float engineAngularVelo = 0.0f;          // rad/s
  float inertia = 0.0f;                    // kg·m², engine inertia through the current ratio
  float engineFrictionTorque = 0.0f;       // N·m
  float engineTorque = 0.0f;               // N·m delivered this step
  Rigidbody* physicsBody = nullptr;
  float needleTilt = 23.11f;         // degrees, tilt of the needles about their x axis
  float tiltAroundSpeed = 0.0f;      // degrees
  float quadraticCorrection = 0.0f;  // degrees per (m/s)², current quadratic correction
};

}  // namespace rv
