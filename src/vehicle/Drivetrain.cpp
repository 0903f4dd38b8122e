#include "vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Wheel.h"

namespace rv {

namespace {

// Two conversions that differ by 0.07%: the first turns the idle speed and the launch decay into
// angular velocity, the second (60 / 2π) turns the engine's angular velocity back into rpm.
constexpr float kRpmPerRadPerSecond = 9.556f;
constexpr float kRadPerSecondToRpm = 9.549296f;
constexpr float kSecondsPerMinute = 60.0f;

constexpr float kRevLimiterThrottle = 0.3f;
constexpr float kOverRevFraction = 0.8f;          // of maxRPM: no down-shift (or leaving reverse) above
constexpr float kTorquePeakDownFraction = 0.62f;  // mode 0 shifts down this far below the torque peak
constexpr float kLateDownFraction = 0.5f;         // of UpRPM: mode 1 shifts down this far below the peak
constexpr float kIdleMargin = 0.1f;               // rad/s above the idle speed
constexpr float kFreeRevRestart = 1.0f;           // rad/s², lets the free engine follow its torque again
constexpr float kLaunchDecayRPM = 40.0f;          // rpm per step of the manual launch
constexpr float kLaunchDecayAngularVelo = kLaunchDecayRPM / kRpmPerRadPerSecond;  // rad/s per step
constexpr float kComfortLaunchDivisor = 3.0f;  // mode 0 raises the launch revs by a third of the offset
// rad/s² (1000 rpm per second): the free engine of an automatic that gains revs slower than this
// waits in neutral for seconds, or for ever.
constexpr float kLeastFreeRevRate = 1000.0f / kRadPerSecondToRpm;

// Speedometer correction.
constexpr float kCorrectionStep = 0.0001f;  // degrees per (m/s)² per frame

}  // namespace

static_assert(keys::kGearboxModes.first == Drivetrain::kShiftAtTorquePeak &&
              keys::kGearboxModes.last == Drivetrain::kManual);

float Drivetrain::CalcEngineTorque() {
  // The car controller writes the throttle again next frame.
  if (rpm > maxRPM) throttle = kRevLimiterThrottle;
  return TorqueAt(rpm);
}

float Drivetrain::TorqueAt(float at) const {
  if (at > maxRPM || at < 0.0f) return 0.0f;
  float T;
  if (at < torqueRPM) {
    // A parabola from 0 at 0 rpm to maxTorque at torqueRPM.
    const float x = at / torqueRPM - 1.0f;
    T = maxTorque * (1.0f - x * x);
  } else {
    // A parabola falling from maxTorque at torqueRPM to the torque of peak power at powerRPM.
    const float omegaP = powerRPM * -2.0f * kPi / kSecondsPerMinute;
    const float k = (maxTorque + maxPower / omegaP) /
                    ((2.0f * torqueRPM * powerRPM - powerRPM * powerRPM) - torqueRPM * torqueRPM);
    const float d = at - torqueRPM;
    T = maxTorque + d * d * k;
    if (!(T > 0.0f)) T = 0.0f;
  }
  return T;
}

bool Drivetrain::FreeEngineRevsUp() const {
  // The free engine never runs below idle.
  const float at = std::max(rpm, minRPM);
  const float drag = engineBaseFriction + at * engineRPMFriction;
  const float net = (TorqueAt(at) + std::fabs(drag)) * throttle - drag;
  return net / engineInertia >= kLeastFreeRevRate;
}

bool Drivetrain::belowOverRev() const { return rpm < kOverRevFraction * maxRPM; }

void Drivetrain::GearUp() {
  if (gear >= static_cast<int>(gearRatios.size()) - 1) return;
  if (gear > kReverseGear || belowOverRev()) gear += 1;
}

void Drivetrain::GearDown() {
  if (gear >= kNeutralGear && belowOverRev()) gear -= 1;
}

bool Drivetrain::CheckConfiguration() {
  const std::string who = "Drivetrain \"" + gameObject().name + "\": ";
  if (!physicsBody) {
    log::Error(who + "no rigid body on the car; the drivetrain is switched off");
    return false;
  }
  if (gearRatios.size() <= static_cast<size_t>(kFirstGear) || gear < 0 ||
      gear >= static_cast<int>(gearRatios.size())) {
    log::Error(who + "needs reverse, neutral and at least one forward gear ratio and a gear among them (" +
               std::to_string(gearRatios.size()) + " ratios, gear " + std::to_string(gear) +
               "); the drivetrain is switched off");
    return false;
  }
  return true;
}

void Drivetrain::Start() {
  physicsBody = gameObject().GetComponent<Rigidbody>();
  // Any other mode never shifts out of neutral.
  gearboxMode = keys::ReadChoice(store(), keys::kGearbox, keys::kGearboxModes);
  if (GameObject* needle = speedNeedle ? speedNeedle : rpmNeedle)
    needleTilt = needle->transform().eulerAngles().x;
  if (!CheckConfiguration()) SetEnabled(false);
}

void Drivetrain::AutomaticShift() {
  if (gearboxMode != kShiftAtTorquePeak && gearboxMode != kShiftLate) return;
  const bool atPeak = gearboxMode == kShiftAtTorquePeak;
  const float upRPM = atPeak ? torqueRPM : torqueRPM + UpRPM;
  const float downRPM = atPeak ? torqueRPM - kTorquePeakDownFraction * (torqueRPM - minRPM)
                               : torqueRPM - kLateDownFraction * UpRPM;
  // At part throttle the drag eats most of what the free engine gives: it would take many seconds to
  // reach the up-shift point, or settle below it for ever. First gear then engages at once.
  const bool heldInNeutral = gear == kNeutralGear && !FreeEngineRevsUp();
  const bool mayDownShift = gear > kFirstGear && throttle == 0.0f && belowOverRev();
  if ((rpm > upRPM || heldInNeutral) && gear >= kNeutralGear && throttle > 0.0f)
    GearUp();
  else if (rpm < downRPM && mayDownShift)
    gear -= 1;
}

void Drivetrain::FixedUpdate() {
  AutomaticShift();
  ratio = gearRatios[gear] * finalDriveRatio;
  engineFrictionTorque = engineBaseFriction + rpm * engineRPMFriction;
  inertia = engineInertia * ratio * ratio;
  // The engine overcomes its own drag at full throttle; at zero throttle only the drag acts. The
  // torque curve goes first: past the rev limit it lowers the throttle used here.
  const float curve = CalcEngineTorque();
  engineTorque = (curve + std::fabs(engineFrictionTorque)) * throttle;

  const float minimum = minRPM / kRpmPerRadPerSecond;
  slipRatio = 0.0f;
  if (ratio == 0.0f)
    FreeRevving(minimum);
  else
    InGear(minimum);
  slipRatio *= sign(ratio);
  rpm = engineAngularVelo * kRadPerSecondToRpm;
  if (gear == kReverseGear || gear == kFirstGear) LaunchSpeedUp();
}

void Drivetrain::FreeRevving(float minimum) {
  const float dt = time().deltaTime;
  if (engineAngularVelo > minimum && engineAngularAcceleration > 0.0f) {
    engineAngularAcceleration = (engineTorque - engineFrictionTorque) / engineInertia;
    engineAngularVelo += engineAngularAcceleration * dt;
  }
  // The free engine never drops below idle.
  if (engineAngularVelo <= minimum) {
    engineAngularVelo = minimum + kIdleMargin;
    engineAngularAcceleration = kFreeRevRestart;
  } else if (engineAngularAcceleration <= 0.0f) {
    engineAngularAcceleration = kFreeRevRestart;
  }
  // Revving in neutral rocks the body.
  physicsBody->AddTorque(-engineOrientation * engineTorque);
  startRPM = rpm;
  startAngularVelo = engineAngularVelo;
  for (Wheel* w : poweredWheels) w->driveTorque = 0.0f;
}

void Drivetrain::InGear(float minimum) {
  // The revs follow the car's speed, not the wheels' spin.
  if (engineAngularVelo > minimum) engineAngularVelo = std::fabs(ratio) * speed;
  if (engineAngularVelo <= minimum) engineAngularVelo = minimum + kIdleMargin;

  if (startRPM > minRPM) {
    startRPM -= kLaunchDecayRPM;
    startAngularVelo -= kLaunchDecayAngularVelo;
  } else {
    startRPM = minRPM;
    startAngularVelo = minRPM / kRpmPerRadPerSecond;
  }

  const float share = 1.0f / static_cast<float>(poweredWheels.size());
  const float carSpeed = Magnitude(physicsBody->velocity());
  for (Wheel* w : poweredWheels) {
    speed = carSpeed / w->radius;
    w->drivetrainInertia = inertia * share;
    w->driveFrictionTorque = share * (engineFrictionTorque * std::fabs(ratio));
    w->driveTorque = share * (ratio * engineTorque);
    slipRatio += share * w->slipRatio;
  }
}

void Drivetrain::LaunchSpeedUp() {
  const float launchRPM = minRPM + automaticLaunchRPM;
  if (gearboxMode == kShiftAtTorquePeak) {
    if (rpm < launchRPM && throttle > 0.0f) rpm = minRPM + automaticLaunchRPM / kComfortLaunchDivisor;
  } else if (gearboxMode == kShiftLate) {
    if (rpm < launchRPM && throttle > 0.0f) rpm = launchRPM;
  } else if (gearboxMode == kManual) {
    // After engaging a gear from a revving neutral the revs fall off slowly, like a slipping clutch.
    if (rpm <= startRPM) {
      rpm = startRPM;
      engineAngularVelo = startAngularVelo;
    }
  }
}

void Drivetrain::TurnNeedles() {
  if (rpmNeedle)
    rpmNeedle->transform().SetLocalRotation(Euler(needleTilt, 0.0f, rpm * rpmNeedleScale - rpmNeedleZero));
  if (!speedNeedle) return;
  const float v = Magnitude(physicsBody->velocity());
  if (quadraticSpeedCorrection) {
    if (v * kMsToKmh > quadraticCorrectionKmh) {
      if (quadraticCorrection > DoubleCorrectSpeed) quadraticCorrection -= kCorrectionStep;
      if (quadraticCorrection < DoubleCorrectSpeed) quadraticCorrection += kCorrectionStep;
    } else {
      if (quadraticCorrection >= kCorrectionStep) quadraticCorrection -= kCorrectionStep;
      if (quadraticCorrection <= -kCorrectionStep) quadraticCorrection += kCorrectionStep;
    }
    tiltAroundSpeed = v * speedNeedleScale - v * v * quadraticCorrection;
  } else {
    tiltAroundSpeed = v * speedNeedleScale;
  }
  // Past the end of the scale the needle stays where it was.
  if (v * kMsToKmh <= static_cast<float>(speedometerLimit))
    speedNeedle->transform().SetLocalRotation(Euler(needleTilt, 0.0f, tiltAroundSpeed - speedNeedleZero));
}

void Drivetrain::Update() {
  TurnNeedles();
  if (gearboxMode != kManual) return;
  if (input().Pressed(Action::ShiftUp)) GearUp();
  if (input().Pressed(Action::ShiftDown)) GearDown();
}

}  // namespace rv
