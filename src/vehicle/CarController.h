#pragma once
// The driver of the player car. Each frame it turns buttons, the keys and pad controls bound to the
// driving actions (the arrow keys at first) or the phone's tilt into
// smoothed steering, throttle, brake and handbrake; switches into and out of reverse driving; runs
// traction control and stability braking; hands everything to the wheels and the drivetrain; turns
// the steering-wheel model, switches the lamps, and keeps count of its time off the ground and
// whether it has fallen off the road, which the run controller reads to end the run.
#include <array>
#include <vector>

#include "platform/core/Component.h"

namespace rv {

class Drivetrain;
class GameObject;
class Rigidbody;
class Wheel;
struct RunState;

class CarController : public Component {
 public:
  // "ESP": driver aids.
  static constexpr int kNoAids = 0;
  static constexpr int kAntiLock = 1;
  static constexpr int kAllAids = 2;
  static constexpr float kTractionThrottle = 0.12f;  // the throttle traction control leaves a spinning wheel
  static constexpr float kRestSpeed = 0.14f;         // m/s: below it the brake pedal selects reverse
  static constexpr float kFallenHeight = -1.5f;      // m, world y below which the car has fallen off the road
  // A car leaning further than this from upright is no longer on its wheels: on its side, its roof
  // or up a wall. No road tilts it by more than a few degrees.
  static constexpr float kOverturnedTilt = 35.0f;  // degrees
  static constexpr float kOverturnedSeconds =
      1.0f;  // of level time in a row, so a hard knock that rocks it does not count

  std::vector<Wheel*> wheels;          // front left, front right, rear left, rear right
  GameObject* centerOfMass = nullptr;  // its local position becomes the body's centre of mass
  bool accelUI = false;                // on-screen pedals and handbrake held (touch controls)
  bool brakeUI = false;
  bool handbrakeUI = false;
  bool steerInputL = false;  // on-screen steering buttons held
  bool steerInputR = false;
  float stabilityLampUntil = 0.0f;  // s of real time until which the stability lamp is lit; 0 off
  float heldThrottle = 0.0f;        // 0..1, throttle while the accelerator is held ("accel")
  float brake = 0.0f;               // 0..1, brake chosen this frame
  float heldBrake = 0.0f;  // 0..1, brake while the brake is held ("brake" times the stage coefficient)
  float maxSteeringWheelAngle = 90.0f;  // degrees of the steering-wheel model at full steering
  GameObject* steeringWheel = nullptr;  // the steering-wheel model
  std::vector<GameObject*> stop, BackLight, LeftLight, RightLight;  // stop, reversing, turn lamps
  bool signalLeft = false;  // turn signals lit (touch controls make them blink)
  bool signalRight = false;
  float tiltGain = 0.54f;             // tilt-steering gain
  float steerTimeBase = 1.2f;         // s, base of the steer-away time
  float veloSteerTime = 0.1f;         // s per m/s, speed term of the steer-away time
  float steerReturnTimeBase = 0.0f;   // s, base of the steer-back time
  float veloSteerReleaseTime = 0.0f;  // s per m/s, speed term of the steer-back time
  float AllWheelsSlipRatio = 0.0f;    // slip of the last wheel, signed by the drive direction
  float stageGripFactor = 0.0f;       // grip and brake coefficient of the engine stage (tuning)
  bool RightHandDrive = false;        // right-hand-drive layout, for the touch controls

  // m/s, mean sliding speed of the tyres, for the tyre sound.
  float slipVelo() const;
  // -1..1, the steering this frame, for the driver camera.
  float Steering() const { return steering; }
  // The first wheel has been in the air for more than a hundred running frames in a row.
  bool AirTimeSpent() const { return TimerStop < 0.0f; }
  // The car was below the road at its last frame.
  bool FallenOffRoad() const { return fallen; }
  // The car has leant past kOverturnedTilt for more than kOverturnedSeconds.
  bool Overturned() const { return tiltedFor > kOverturnedSeconds; }
  // This frame traction control held the throttle back, and stability braking braked a wheel.
  // Telemetry tells them apart; the stability lamp lights for the last stability test alone.
  bool TractionControlActing() const { return tractionActing; }
  bool StabilityBrakingActing() const { return stabilityBraking; }

  void Start() override;
  void Update() override;

 private:
  bool CheckConfiguration();
  void ApplyStageCoefficient();
  void SteerByButtons(float v, float dt);
  void SteerByTilt(float now);
  void Pedals(float v);
  void Aids(float v);
  // Traction control's test: the powered wheels spin past kTractionSlip, and already slipped the
  // same way at the physics step before.
  bool WheelsSpin();
  bool StabilityTest(int braked, int partner, float turn, float v);
  void PassToWheels(float now);
  void TrackAirFallAndTilt();

  const RunState* run = nullptr;
  bool accelKey = false;
  bool brakeKey = false;
  int handbrake = 0;        // 1 when the handbrake acts
  float steerInput = 0.0f;  // -1..1, target steering
  float throttle = 0.0f;    // 0..1, chosen this frame
  float steering = 0.0f;    // -1..1, smoothed
  Drivetrain* drivetrain = nullptr;
  Rigidbody* physicsBody = nullptr;
  float steeringWheelTilt = 23.11f;  // degrees, tilt of the steering-wheel model
  int ESP = 0;
  float steerTime = 1.2f;              // s
  float steerReleaseTime = 0.6f;       // s
  float steer = 0.0f;                  // averaged tilt
  std::array<float, 7> tiltSamples{};  // the last seven tilt samples
  int tiltSlot = 0;                    // index of the last written sample
  float nextTiltSample = 0.001f;       // s of real time of the next tilt sample
  bool reverseEngaged = false;         // reverse driving: the pedals swap roles
  float TimerStop = 1.0f;              // air-time budget
  bool fallen = false;                 // below kFallenHeight at the last frame
  float tiltedFor = 0.0f;              // s of level time leaning past kOverturnedTilt
  bool stabilityActing = false;        // a stability intervention this frame
  float lastStepSlip = 0.0f;           // slip of the powered wheels after the last physics step
  float previousStepSlip = 0.0f;       // and after the one before
  long slipStep = -1;                  // the physics step lastStepSlip was read after
  bool tractionActing = false;         // traction control held the throttle back this frame
  bool stabilityBraking = false;       // any stability test braked a wheel this frame
  bool gripFactorApplied = false;      // the stage coefficient has been applied
};

}  // namespace rv
