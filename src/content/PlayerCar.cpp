#include "content/PlayerCar.h"

#include <string>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "play/PauseAndStolknovenie.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Wheel.h"

namespace rv::content {

namespace {

// The car's frame: origin on the ground below the middle of the car at rest, z forward.
constexpr float kMass = 1500.0f;  // kg
constexpr Vec3 kCenterOfMass{0.0f, 0.5f, 0.0f};
// The body box starts above the wheels' ray origins so that no wheel sees its own car.
constexpr Vec3 kBodyCenter{0.0f, 0.8f, 0.0f};
constexpr Vec3 kBodySize{1.8f, 0.5f, 4.5f};
constexpr Vec3 kCabinCenter{0.0f, 1.235f, -0.15f};
constexpr Vec3 kCabinSize{1.5f, 0.37f, 2.1f};

constexpr float kHalfTrack = 0.78f;      // m
constexpr float kHalfWheelbase = 1.4f;   // m
// The wheel's object sits at the top of its travel: at rest, half compressed, the tyre touches the
// ground when the object is radius + half the travel above it.
constexpr float kWheelRadius = 0.34f;    // m
constexpr float kSuspensionTravel = 0.25f;  // m
constexpr float kRestCompression = 0.5f;
constexpr float kWheelHeight = kWheelRadius + kSuspensionTravel * (1.0f - kRestCompression);
constexpr float kRearSteering = 0.0f;           // degrees: only the front pair steers
constexpr float kHandbrakeTorque = 3000.0f;     // N·m on each rear wheel

// Reverse, neutral, then six forward gears.
const std::vector<float> kGearRatios = {-3.5f, 0.0f, 3.8f, 2.4f, 1.7f, 1.3f, 1.05f, 0.85f};

constexpr float kCockpitTilt = 23.11f;  // degrees, tilt of the steering wheel and the gauges
constexpr Vec3 kSteeringWheelPlace{-0.37f, 1.05f, 0.35f};
constexpr Vec3 kTachometerPlace{-0.47f, 1.15f, 0.55f};
constexpr Vec3 kSpeedometerPlace{-0.27f, 1.15f, 0.55f};

// Lamps at the corners of the body box.
constexpr float kLampX = 0.75f;         // m from the middle
constexpr float kReverseLampX = 0.55f;  // m from the middle
constexpr float kLampY = 0.85f;         // m
constexpr float kRearTurnLampY = 0.95f; // m
constexpr float kNose = kBodySize.z / 2.0f;
constexpr float kTail = -kBodySize.z / 2.0f;

GameObject* Part(Scene& s, const char* name, GameObject* parent, const Vec3& place) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(place);
  return o;
}

Wheel* MakeWheel(Scene& s, GameObject* car, const char* name, float x, float z, bool front) {
  GameObject* o = Part(s, name, car, Vec3(x, kWheelHeight, z));
  s.CreateObject(std::string(name) + "Model", o);  // the visible wheel, its first child
  Wheel* w = o->AddComponent<Wheel>();
  w->radius = kWheelRadius;
  w->suspensionTravel = kSuspensionTravel;
  if (!front) {
    w->maxSteeringAngle = kRearSteering;
    w->handbrakeFrictionTorque = kHandbrakeTorque;
  }
  return w;
}

// A lamp is a plain object switched on and off; all start off.
GameObject* Lamp(Scene& s, GameObject* car, const char* name, float x, float y, float z) {
  GameObject* o = Part(s, name, car, Vec3(x, y, z));
  o->SetActive(false);
  return o;
}

GameObject* Build(Scene& s) {
  GameObject* car = s.CreateObject("PlayerCar");
  car->tag = kPlayerTag;
  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(kMass);
  car->AddComponent<BoxCollider>()->Set(kBodyCenter, kBodySize);
  Part(s, "Cabin", car, Vec3(0.0f))->AddComponent<BoxCollider>()->Set(kCabinCenter, kCabinSize);

  // Front left, front right, rear left, rear right: (1, 2) and (0, 3) are the diagonal pairs.
  Wheel* fl = MakeWheel(s, car, "WheelFL", -kHalfTrack, kHalfWheelbase, true);
  Wheel* fr = MakeWheel(s, car, "WheelFR", kHalfTrack, kHalfWheelbase, true);
  Wheel* rl = MakeWheel(s, car, "WheelRL", -kHalfTrack, -kHalfWheelbase, false);
  Wheel* rr = MakeWheel(s, car, "WheelRR", kHalfTrack, -kHalfWheelbase, false);

  auto* drivetrain = car->AddComponent<Drivetrain>();
  drivetrain->poweredWheels = {rl, rr};
  drivetrain->gearRatios = kGearRatios;
  const Quat tilt = Euler(kCockpitTilt, 0.0f, 0.0f);
  drivetrain->TAHstrelka = Part(s, "Tachometer", car, kTachometerPlace);
  drivetrain->SPEEDstrelka = Part(s, "Speedometer", car, kSpeedometerPlace);
  drivetrain->TAHstrelka->transform().SetLocalRotation(tilt);
  drivetrain->SPEEDstrelka->transform().SetLocalRotation(tilt);

  auto* controller = car->AddComponent<CarController>();
  controller->wheels = {fl, fr, rl, rr};
  controller->centerOfMass = Part(s, "centerOfMass", car, kCenterOfMass);
  controller->rule = Part(s, "SteeringWheel", car, kSteeringWheelPlace);
  controller->rule->transform().SetLocalRotation(tilt);
  controller->stop = {Lamp(s, car, "StopL", -kLampX, kLampY, kTail), Lamp(s, car, "StopR", kLampX, kLampY, kTail)};
  controller->BackLight = {Lamp(s, car, "ReverseL", -kReverseLampX, kLampY, kTail),
                           Lamp(s, car, "ReverseR", kReverseLampX, kLampY, kTail)};
  controller->LeftLight = {Lamp(s, car, "TurnFL", -kLampX, kLampY, kNose),
                           Lamp(s, car, "TurnRL", -kLampX, kRearTurnLampY, kTail)};
  controller->RightLight = {Lamp(s, car, "TurnFR", kLampX, kLampY, kNose),
                            Lamp(s, car, "TurnRR", kLampX, kRearTurnLampY, kTail)};

  car->AddComponent<PauseAndStolknovenie>();
  return car;
}

}  // namespace

Template PlayerCar() { return Template{"PlayerCar", kPlayerTag, Build}; }

}  // namespace rv::content
