#pragma once
// The traffic car's driver. It holds its lane by keeping its distance to the road border on its
// right, brakes for whatever its forward ray sees, changes lane when it has to slow down behind
// something and the neighbouring lane is free, and asks to be removed once its front right wheel
// has been off the ground for a while (it fell off the end of the road or off a removed piece).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

class Rigidbody;
class TrafficTrigger;
class WheelCollider;

// Road borders, which the side rays look for, the lane-occupancy triggers, and the barriers on top
// of the borders, which stop cars and which no ray looks for.
inline constexpr int kRoadBorderLayer = 8;
inline constexpr int kLaneTriggerLayer = 9;
inline constexpr int kRoadBarrierLayer = 10;
// What a wheel's ground probe may stand on: a wall beside the road is no ground, or a wheel whose
// ray meets its face as the car leans on it would push the car up the wall.
inline constexpr uint32_t kWheelGroundLayers =
    kDefaultRaycastLayers & ~(LayerBit(kRoadBorderLayer) | LayerBit(kRoadBarrierLayer));

class TrafficDriver : public Component {
 public:
  static constexpr float kLaneWidth = 3.75f;         // m, how far a lane change moves the target
  static constexpr float kSideRayLength = 12.0f;     // m, to the border on the right
  static constexpr float kLeftRayLength = 24.0f;     // m, to the border on the left
  static constexpr float kForwardRayLength = 50.0f;  // m, also the distance read when nothing is seen
  static constexpr float kLeftChangeRoom = 17.5f;    // m to the left border needed for a left change

  GameObject* forwardRayOrigin = nullptr;  // origin of the forward ray, at the front of the car
  GameObject* sideRayOrigin = nullptr;     // origin of the two side rays
  uint32_t layerMask = LayerBit(kRoadBorderLayer);
  uint32_t TriggerMask = LayerBit(kLaneTriggerLayer);
  uint32_t obstacleMask = 0;  // every layer but borders, barriers and triggers; set at start
  GameObject* centerOfMass = nullptr;
  TrafficTrigger* trigLeft = nullptr;
  TrafficTrigger* trigRight = nullptr;
  Rigidbody* physicsBody = nullptr;
  float maxSteeringAngle = 30.0f;  // degrees of front wheel at full steering
  WheelCollider* FLCol = nullptr;
  WheelCollider* FRCol = nullptr;
  WheelCollider* RLCol = nullptr;
  WheelCollider* RRCol = nullptr;
  GameObject* FLMesh = nullptr;
  GameObject* FRMesh = nullptr;
  GameObject* RLMesh = nullptr;
  GameObject* RRMesh = nullptr;
  float steering = 0.0f;  // nominally -1..1, positive to the right
  // Lamps of the car, switched on and off as whole objects.
  std::vector<GameObject*> stopLight;
  std::vector<GameObject*> LeftLight;
  std::vector<GameObject*> RightLight;
  float stopLampsUntil = 0.0f;       // s of real time until which the stop lamps stay lit
  int maxTorque = 210;               // N·m per rear wheel at full throttle
  int brakeFriction = 330;           // N·m per front wheel at full brake
  float maxSpeed = 90.0f;            // km/h above which the motor is nearly cut
  float speedKmh = 0.0f;             // km/h
  float groundTimer = 1.0f;          // ground-contact timer, 1 while the front right wheel is on the ground
  bool Delete = false;               // read by the road generator, which then removes the car
  float throttle = 0.0f;             // 0..1.045
  float speedLimitFactor = 0.0f;     // speed-limit factor on the motor torque: 1 or 0.01
  float brake = 0.0f;                // 0..1.045
  float brakingDistance = 0.0f;      // m, braking distance for the current speed
  float StartDistance = 0.0f;        // m to the right border of the lane being held
  float SteerDistance = 0.0f;        // m to the right border steered for; moves during a lane change
  float rightBorderDistance = 0.0f;  // m, measured distance to the right border
  float StartLeftDistance = 0.0f;    // m to the left border
  float clearAhead = 0.0f;           // m to the nearest thing ahead, whole metres
  bool changingLeft = false;         // a lane change to the left is under way
  bool changingRight = false;        // a lane change to the right is under way
  float signalBlinkTimer = 0.0f;     // s, turn-signal blink timer
  Vec3 FLpos{0.0f}, FRpos{0.0f}, RLpos{0.0f}, RRpos{0.0f};  // m, world
  Quat FLrot{kIdentity}, FRrot{kIdentity}, RLrot{kIdentity}, RRrot{kIdentity};

  void Start() override;
  void FixedUpdate() override;

 private:
  void ChangeLeft();
  void ChangeRight();
  void Blink(std::vector<GameObject*>& lamps);
  // The ray's hit distance, or `keep` when it hits nothing.
  float CastDistance(const Vec3& origin, const Vec3& direction, float length, uint32_t mask,
                     float keep) const;
  // Lifts every wheel's centre by its suspension travel while the car is in the air.
  void RaiseWheels(bool raised);
};

}  // namespace rv
