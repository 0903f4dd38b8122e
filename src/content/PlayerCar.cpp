#include "content/PlayerCar.h"

#include <string>

#include "content/CarSounds.h"
#include "content/CarTuning.h"
#include "content/CarVisuals.h"
#include "content/LevelScreens.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Scene.h"
#include "play/PauseAndStolknovenie.h"
#include "play/SmoothFollow.h"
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
constexpr int kMaxSmoke = 30;                   // smoke particles per wheel at slip ratio 1

// Reverse, neutral, then six forward gears.
const std::vector<float> kGearRatios = {-3.5f, 0.0f, 3.8f, 2.4f, 1.7f, 1.3f, 1.05f, 0.85f};

constexpr float kCockpitTilt = 23.11f;  // degrees, tilt of the steering wheel and the gauges
constexpr Vec3 kSteeringWheelPlace{-0.37f, 0.94f, 0.42f};
constexpr Vec3 kTachometerPlace{-0.47f, 1.12f, 0.62f};
constexpr Vec3 kSpeedometerPlace{-0.27f, 1.12f, 0.62f};

// Lamps in the tail and the nose.
constexpr float kStopLampX = 0.62f;     // m from the middle
constexpr float kReverseLampX = 0.42f;  // m
constexpr float kRearTurnLampX = 0.82f; // m
constexpr float kFrontTurnLampX = 0.84f;
constexpr float kRearLampY = 0.8f;      // m
constexpr float kFrontLampY = 0.7f;     // m
constexpr float kTail = -2.32f;         // m, the lamp faces' plane
constexpr float kNoseLamps = 2.2f;      // m

const Color kPaint{0.55f, 0.04f, 0.04f, 1.0f};

// Cameras: the driver's eyes, a chase view fixed to the car, and a trailing one that follows it.
const Vec3 kDriverEyes{-0.37f, 1.22f, -0.25f};
constexpr float kDriverPitch = 6.0f;    // degrees, looking slightly down at the road
constexpr float kDriverFov = 62.0f;     // degrees
constexpr float kDriverNear = 0.05f;    // m: the steering wheel is close
const Vec3 kChasePlace{0.0f, 2.0f, -5.8f};
constexpr float kChasePitch = 10.0f;    // degrees
constexpr float kFollowDistance = 8.0f; // m
constexpr float kFollowHeight = 2.8f;   // m
// The mirror glass at the top of the windscreen, turned towards the driver; its camera looks back
// from just behind the tail, so the car itself is not in the picture.
const Vec3 kMirrorPlace{-0.05f, 1.32f, 0.2f};
constexpr float kMirrorYaw = 20.0f;     // degrees
const Vec3 kMirrorCameraPlace{0.0f, 1.2f, -2.45f};
constexpr float kMirrorCameraFov = 18.0f;  // degrees, vertical: about 64 degrees across a 4:1 picture
constexpr float kMirrorCameraNear = 0.1f;  // m
// m: beyond it a car behind is under a pixel of the small mirror picture, and the mirror need not
// draw the whole road again.
constexpr float kMirrorCameraFar = 150.0f;

GameObject* Part(Scene& s, const char* name, GameObject* parent, const Vec3& place) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(place);
  return o;
}

Wheel* MakeWheel(Scene& s, GameObject* car, const char* name, float x, float z, bool front) {
  GameObject* o = Part(s, name, car, Vec3(x, kWheelHeight, z));
  s.CreateObject(std::string(name) + "Model", o);  // its first child: the wheel sets are built on it
  SmokeEmitter(o);
  Wheel* w = o->AddComponent<Wheel>();
  w->radius = kWheelRadius;
  w->suspensionTravel = kSuspensionTravel;
  w->MaxSmoke = kMaxSmoke;
  if (!front) {
    w->maxSteeringAngle = kRearSteering;
    w->handbrakeFrictionTorque = kHandbrakeTorque;
  }
  return w;
}

GameObject* Model(const Wheel* w) { return &w->transform().GetChild(0)->gameObject(); }

// A lamp is an object switched on and off; all start off.
GameObject* Lamp(Scene& s, GameObject* car, const char* name, LampKind kind, float x, bool front = false) {
  GameObject* o = Part(s, name, car, front ? Vec3(x, kFrontLampY, kNoseLamps) : Vec3(x, kRearLampY, kTail));
  LampVisual(o, kind, front);
  o->SetActive(false);
  return o;
}

Camera* ViewCamera(Scene& s, GameObject* parent, const char* name, const Vec3& place, float pitch) {
  GameObject* o = Part(s, name, parent, place);
  o->tag = kMainCameraTag;
  o->transform().SetLocalRotation(Euler(pitch, 0.0f, 0.0f));
  return o->AddComponent<Camera>();
}

void Cameras(Scene& s, GameObject* car, PauseAndStolknovenie* run) {
  run->camVod = ViewCamera(s, car, "CamVod", kDriverEyes, kDriverPitch);
  run->camVod->fieldOfView = kDriverFov;
  run->camVod->nearClipPlane = kDriverNear;
  run->cam1 = ViewCamera(s, car, "Cam1", kChasePlace, kChasePitch);
  // The trailing camera stands in the scene on its own, so that it can lag behind the car's turns.
  run->camFd = ViewCamera(s, nullptr, "CamFd", kChasePlace, 0.0f);
  auto* follow = run->camFd->gameObject().AddComponent<SmoothFollow>();
  follow->target = car;
  follow->distance = kFollowDistance;
  follow->height = kFollowHeight;

  run->cameraZercalo = Part(s, "CamZercalo", car, kMirrorCameraPlace)->AddComponent<Camera>();
  run->cameraZercalo->transform().SetLocalRotation(Euler(0.0f, 180.0f, 0.0f));
  run->cameraZercalo->fieldOfView = kMirrorCameraFov;
  run->cameraZercalo->nearClipPlane = kMirrorCameraNear;
  run->cameraZercalo->farClipPlane = kMirrorCameraFar;
  run->MatZercalo = MirrorVisual(s, car, kMirrorPlace, kMirrorYaw);
  run->ZercaloAlumino = run->MatZercalo->GetTexture(kMainTexProperty);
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
  controller->stop = {Lamp(s, car, "StopL", LampKind::Stop, -kStopLampX),
                      Lamp(s, car, "StopR", LampKind::Stop, kStopLampX)};
  controller->BackLight = {Lamp(s, car, "ReverseL", LampKind::Reverse, -kReverseLampX),
                           Lamp(s, car, "ReverseR", LampKind::Reverse, kReverseLampX)};
  controller->LeftLight = {Lamp(s, car, "TurnFL", LampKind::Turn, -kFrontTurnLampX, true),
                           Lamp(s, car, "TurnRL", LampKind::Turn, -kRearTurnLampX)};
  controller->RightLight = {Lamp(s, car, "TurnFR", LampKind::Turn, kFrontTurnLampX, true),
                            Lamp(s, car, "TurnRR", LampKind::Turn, kRearTurnLampX)};

  auto* run = car->AddComponent<PauseAndStolknovenie>();
  run->kuzov = BodyVisuals(s, car, kPaint);
  const std::shared_ptr<Material> paint = run->kuzov.front()->material;
  run->salon = InteriorVisuals(s, car, controller->rule, drivetrain->TAHstrelka, drivetrain->SPEEDstrelka, paint);
  AddTuning(car, {Model(fl), Model(fr), Model(rl), Model(rr)}, kWheelRadius, paint, SaloonTuning());
  Cameras(s, car, run);
  AddCarSound(*car);
  AddLevelScreens(*car, *run);
  return car;
}

}  // namespace

Template PlayerCar() { return Template{"PlayerCar", kPlayerTag, Build}; }

}  // namespace rv::content
