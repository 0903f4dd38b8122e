#include "world/TrafficDriver.h"

#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "world/TrafficTrigger.h"

namespace rv {

namespace {
constexpr float kSpeedCutFactor = 0.01f;       // of the motor torque above maxSpeed
constexpr float kBrakeDistancePerKmh = 0.35f;  // m of braking distance per km/h
constexpr float kBrakeMargin = 4.0f;           // m added to the braking distance
constexpr float kHardSteering = 0.035f;        // steering beyond which a fast car slows down
constexpr float kHardSteeringSpeed = 0.84f;    // of maxSpeed
constexpr float kPedalStep = 0.055f;           // throttle or brake gained per step
constexpr float kPedalFull = 1.0f;             // a pedal stops growing once it reaches this
constexpr float kStopLampBrake = 0.27f;        // brake above which the stop lamps light
constexpr float kStopLampHold = 0.42f;         // s of real time they stay lit afterwards
constexpr float kChangeLookAhead = 45.0f;      // m: something nearer ahead may start a lane change
constexpr float kChangeMaxSpeed = 0.89f;       // of maxSpeed
constexpr float kChangeStraight = 0.02f;       // steering at most, to start a lane change
constexpr float kSteerPerMetre = 1.3f;         // m of border-distance error for full steering
constexpr float kGroundTimerStep = 0.05f;      // per step with the front right wheel in the air
constexpr float kRearBrakeShare = 0.8f;        // of the front brake torque
constexpr float kBlinkPhase = 0.325f;          // s, on or off phase of a turn signal
constexpr float kChangeEaseIn = 0.35f;         // m of a lane change moved at the slow rate
constexpr float kChangeEaseOut = 3.1f;         // m after which the slow rate returns
constexpr float kChangeSlowRate = 0.0002f;     // m per step per km/h
constexpr float kChangeFastRate = 0.0004f;     // m per step per km/h

void Switch(std::vector<GameObject*>& lamps, bool on) {
  for (GameObject* lamp : lamps) lamp->SetActive(on);
}
}  // namespace

float TrafficDriver::CastDistance(const Vec3& origin, const Vec3& direction, float length, uint32_t mask,
                                  float keep) const {
  RaycastHit hit;
  return physics().Raycast(origin, direction, hit, length, mask) ? hit.distance : keep;
}

void TrafficDriver::Start() {
  RV_ASSERT(forwardRayOrigin && sideRayOrigin,
            "a traffic car needs the origins of its forward and side rays");
  RV_ASSERT(trigLeft && trigRight, "a traffic car needs its lane-change triggers on both sides");
  RV_ASSERT(centerOfMass && FLCol && FRCol && RLCol && RRCol && FLMesh && FRMesh && RLMesh && RRMesh,
            "a traffic car needs its centre of mass, four wheel colliders and four wheel models");
  physicsBody = gameObject().GetComponent<Rigidbody>();
  RV_ASSERT(physicsBody, "a traffic car needs a rigid body");
  physicsBody->SetCenterOfMass(centerOfMass->transform().localPosition());
  throttle = 1.0f;
  speedLimitFactor = 1.0f;
  brake = 0.0f;
  const Vec3 side = sideRayOrigin->transform().position();
  StartDistance = CastDistance(side, transform().right(), kSideRayLength, layerMask, StartDistance);
  SteerDistance = StartDistance;
  StartLeftDistance = CastDistance(side, -transform().right(), kLeftRayLength, layerMask, StartLeftDistance);
  obstacleMask = ~(layerMask | TriggerMask | LayerBit(kRoadBarrierLayer));
}

void TrafficDriver::FixedUpdate() {
  speedKmh = Magnitude(physicsBody->velocity()) * kMsToKmh;
  speedLimitFactor = speedKmh > maxSpeed ? kSpeedCutFactor : 1.0f;

  brakingDistance = std::trunc(speedKmh * kBrakeDistancePerKmh);
  clearAhead = std::trunc(CastDistance(forwardRayOrigin->transform().position(), transform().forward(),
                                       kForwardRayLength, obstacleMask, kForwardRayLength));

  const bool slowDown = clearAhead < brakingDistance + kBrakeMargin ||
                        (std::fabs(steering) > kHardSteering && speedKmh > maxSpeed * kHardSteeringSpeed);
  if (slowDown) {
    if (brake < kPedalFull) brake += kPedalStep;
    throttle = 0.0f;
  } else {
    if (throttle < kPedalFull) throttle += kPedalStep;
    brake = 0.0f;
  }

  const float now = time().realtimeSinceStartup;
  if (brake > kStopLampBrake) {
    Switch(stopLight, true);
    stopLampsUntil = now + kStopLampHold;
  }
  if (now > stopLampsUntil) Switch(stopLight, false);

  RaycastHit hit;
  if (physics().Raycast(sideRayOrigin->transform().position(), transform().right(), hit, kSideRayLength,
                        layerMask) &&
      groundTimer == 1.0f)
    rightBorderDistance = hit.distance;

  if (clearAhead < kChangeLookAhead && brake > 0.0f && speedKmh < maxSpeed * kChangeMaxSpeed &&
      std::fabs(steering) <= kChangeStraight) {
    if (StartLeftDistance > kLeftChangeRoom && trigLeft->vacant && !changingRight)
      changingLeft = true;
    else if (trigRight->vacant && !changingLeft)
      changingRight = true;
  }
  if (changingLeft) ChangeLeft();
  if (changingRight) ChangeRight();

  // A value beyond full lock is applied for one step and then held at full lock.
  steering =
      std::fabs(steering) > 1.0f ? sign(steering) : (rightBorderDistance - SteerDistance) / kSteerPerMetre;

  if (!FRCol->isGrounded()) {
    groundTimer -= kGroundTimerStep;
    RaiseWheels(true);
  } else if (FRCol->center.y > 0.0f) {
    groundTimer = 1.0f;
    RaiseWheels(false);
  }
  Delete = groundTimer < 0.0f;

  const float steerAngle = steering * maxSteeringAngle;
  const float frontBrake = brake * static_cast<float>(brakeFriction);
  const float motor = speedLimitFactor * (throttle * static_cast<float>(maxTorque));
  FLCol->steerAngle = FRCol->steerAngle = steerAngle;
  FLCol->brakeTorque = FRCol->brakeTorque = frontBrake;
  RLCol->motorTorque = RRCol->motorTorque = motor;
  RLCol->brakeTorque = RRCol->brakeTorque = frontBrake * kRearBrakeShare;
  struct Pose {
    WheelCollider* wheel;
    GameObject* model;
    Vec3& position;
    Quat& rotation;
  };
  for (const Pose& p : {Pose{FLCol, FLMesh, FLpos, FLrot}, Pose{FRCol, FRMesh, FRpos, FRrot},
                        Pose{RLCol, RLMesh, RLpos, RLrot}, Pose{RRCol, RRMesh, RRpos, RRrot}}) {
    p.wheel->GetWorldPose(p.position, p.rotation);
    p.model->transform().SetPositionAndRotation(p.position, p.rotation);
  }
}

void TrafficDriver::RaiseWheels(bool raised) {
  for (WheelCollider* w : {FLCol, FRCol, RLCol, RRCol})
    w->center = Vec3(0.0f, raised ? w->suspensionDistance : 0.0f, 0.0f);
}

void TrafficDriver::Blink(std::vector<GameObject*>& lamps) {
  if (signalBlinkTimer > -kBlinkPhase) {
    signalBlinkTimer -= time().fixedDeltaTime;
    Switch(lamps, signalBlinkTimer > 0.0f);
  } else {
    signalBlinkTimer = kBlinkPhase;
    Switch(lamps, true);
  }
}

void TrafficDriver::ChangeLeft() {
  Blink(LeftLight);
  const float s = StartDistance;
  const float v = speedKmh;
  float& d = SteerDistance;
  if (d < s + kChangeEaseIn) d += v * kChangeSlowRate;
  if (s + kChangeEaseIn <= d && d < s + kChangeEaseOut) d += v * kChangeFastRate;
  if (s + kChangeEaseOut <= d && d < s + kLaneWidth) d += v * kChangeSlowRate;
  if (d >= s + kLaneWidth) {
    StartDistance = d;
    StartLeftDistance -= kLaneWidth;
    Switch(LeftLight, false);
    changingLeft = false;
  }
}

void TrafficDriver::ChangeRight() {
  Blink(RightLight);
  const float s = StartDistance;
  const float v = speedKmh;
  float& d = SteerDistance;
  if (d > s - kChangeEaseIn) d -= v * kChangeSlowRate;
  if (s - kChangeEaseOut < d && d <= s - kChangeEaseIn) d -= v * kChangeFastRate;
  if (s - kLaneWidth < d && d <= s - kChangeEaseOut) d -= v * kChangeSlowRate;
  if (d <= s - kLaneWidth) {
    StartDistance = d;
    StartLeftDistance += kLaneWidth;
    Switch(RightLight, false);
    changingRight = false;
  }
}

}  // namespace rv
