#pragma once
// A ray-and-spring wheel for traffic cars, driven by the physics world in every step. It sits on an
// object below a body; the wheel's rest centre is `center` in that object's frame and the
// suspension reaches `suspensionDistance` down from there.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

class Rigidbody;

class WheelCollider : public Component {
 public:
  ~WheelCollider() override;

  float radius = 0.34f;                           // m
  float suspensionDistance = 0.2f;                // m
  Vec3 center{0.0f};                              // local, m
  float springRate = 35000.0f;                    // N/m
  float damperRate = 4500.0f;                     // N per m/s
  float wheelMass = 20.0f;                        // kg
  float forwardGrip = 1.0f;                       // tyre friction coefficient along the wheel
  float sidewaysGrip = 1.0f;                      // tyre friction coefficient across the wheel
  uint32_t groundLayers = kDefaultRaycastLayers;  // what the ray may stand on, if the body's layer meets it

  float steerAngle = 0.0f;   // degrees, positive steers right
  float motorTorque = 0.0f;  // N·m, positive drives forward
  float brakeTorque = 0.0f;  // N·m, always slows the spin

  bool isGrounded() const { return grounded_; }
  float rpm() const;  // wheel spin, revolutions per minute
  // World pose of the visible wheel: on the suspension, steered and spun.
  void GetWorldPose(Vec3& position, Quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;

  // The body above the wheel, which it pushes; found once, as a car's wheels never change bodies.
  Rigidbody* body() const;
  // The physics world's step; not for game code.
  void Simulate(float dt, Rigidbody& car);

 private:
  bool grounded_ = false;
  float compression_ = 0.0f;      // m of suspension used
  float angularVelocity_ = 0.0f;  // rad/s
  float spin_ = 0.0f;             // rad
  bool registered_ = false;
  mutable Handle<Rigidbody> body_;
};

}  // namespace rv
