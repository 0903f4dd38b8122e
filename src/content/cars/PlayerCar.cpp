#include "content/cars/PlayerCar.h"

#include <string>

#include "content/cars/CarSounds.h"
#include "content/cars/CarTuning.h"
#include "content/cars/CarVisuals.h"
#include "content/screens/LevelScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "play/RunController.h"
#include "play/RunTelemetry.h"
#include "play/SmoothFollow.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Wheel.h"
#include "world/TrafficDriver.h"

namespace rv::content {

namespace {

// The body box starts above the wheels' ray origins so that no wheel sees its own car.
constexpr float kBodyClearance = 0.085f;     // m between a wheel's ray origin and the body box
constexpr float kBodyShare = 0.62f;          // of the car's height: the top of the body box, below the glass
constexpr float kCabinShare = 0.82f;         // of the length and width: the glasshouse's box
constexpr float kCenterOfMassShare = 0.35f;  // of the height

// The wheel's object sits at the top of its travel: at rest, half compressed, the tyre touches the
// ground when the object is radius + half the travel above it.
constexpr float kSuspensionTravel = 0.25f;  // m
constexpr float kRestCompression = 0.5f;
constexpr float kRearSteering = 0.0f;        // degrees: only the front pair steers
constexpr float kHandbrakeTorque = 3000.0f;  // N·m on each rear wheel
constexpr int kMaxSmoke = 30;                // smoke particles per wheel at slip ratio 1

constexpr float kCockpitTilt = 23.11f;  // degrees, tilt of the steering wheel and the gauges
constexpr Vec3 kSteeringWheelPlace{-0.37f, 0.94f, 0.42f};
constexpr Vec3 kTachometerPlace{-0.47f, 1.12f, 0.62f};
constexpr Vec3 kSpeedometerPlace{-0.27f, 1.12f, 0.62f};

// Lamps in the tail and the nose, as shares of the half width, and their heights as shares of the
// car's height; the faces sit this far inside the bumpers.
constexpr float kStopLampX = 0.7f;
constexpr float kReverseLampX = 0.48f;
constexpr float kRearTurnLampX = 0.93f;
constexpr float kFrontTurnLampX = 0.95f;
constexpr float kRearLampY = 0.56f;
constexpr float kFrontLampY = 0.49f;
constexpr float kTailInset = 0.0f;   // m
constexpr float kNoseInset = 0.12f;  // m

// Cameras: the driver's eyes, a chase view fixed to the car, and a trailing one that follows it.
const Vec3 kDriverEyes{-0.37f, 1.22f, -0.25f};
constexpr float kDriverPitch = 6.0f;     // degrees, looking slightly down at the road
constexpr float kDriverFov = 62.0f;      // degrees
constexpr float kDriverNear = 0.05f;     // m: the steering wheel is close
constexpr float kChaseBehind = 3.5f;     // m behind the tail
constexpr float kChaseHeight = 2.0f;     // m
constexpr float kChasePitch = 10.0f;     // degrees
constexpr float kFollowDistance = 8.0f;  // m
constexpr float kFollowHeight = 2.8f;    // m
// The mirror glass at the top of the windscreen, turned towards the driver; its camera looks back
// from just behind the tail, so the car itself is not in the picture.
const Vec3 kMirrorPlace{-0.05f, 1.32f, 0.2f};
constexpr float kMirrorYaw = 20.0f;           // degrees
constexpr float kMirrorCameraHeight = 1.2f;   // m
constexpr float kMirrorCameraBehind = 0.13f;  // m behind the tail
constexpr float kMirrorCameraFov = 18.0f;     // degrees, vertical: about 64 degrees across a 4:1 picture
constexpr float kMirrorCameraNear = 0.1f;     // m
// m: beyond it a car behind is under a pixel of the small mirror picture, and the mirror need not
// draw the whole road again.
constexpr float kMirrorCameraFar = 150.0f;

float WheelHeight(const CarLook& look) {
  return look.wheelRadius + kSuspensionTravel * (1.0f - kRestCompression);
}

GameObject* Part(Scene& s, const char* name, GameObject* parent, const Vec3& place) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(place);
  return o;
}

Wheel* MakeWheel(Scene& s, GameObject* car, const CatalogueCar& entry, const char* name, float x, float z,
                 bool front) {
  const CarLook& look = entry.look;
  GameObject* o = Part(s, name, car, Vec3(x, WheelHeight(look), z));
  s.CreateObject(std::string(name) + "Model", o);  // its first child: the wheel sets are built on it
  SmokeEmitter(o);
  Wheel* w = o->AddComponent<Wheel>();
  w->radius = look.wheelRadius;
  w->suspensionTravel = kSuspensionTravel;
  w->MaxSmoke = kMaxSmoke;
  w->grip = entry.drive.grip;
  w->groundLayers = kWheelGroundLayers;
  if (!front) {
    w->maxSteeringAngle = kRearSteering;
    w->handbrakeFrictionTorque = kHandbrakeTorque;
  }
  return w;
}

GameObject* Model(const Wheel* w) { return &w->transform().GetChild(0)->gameObject(); }

// A lamp is an object switched on and off; all start off.
GameObject* Lamp(Scene& s, GameObject* car, const CarLook& look, const char* name, LampKind kind,
                 float xShare, bool front = false) {
  const float x = xShare * look.width * 0.5f;
  const float halfLength = look.length * 0.5f;
  const Vec3 place = front ? Vec3(x, kFrontLampY * look.height, halfLength - kNoseInset)
                           : Vec3(x, kRearLampY * look.height, -halfLength + kTailInset);
  GameObject* o = Part(s, name, car, place);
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

void Cameras(Scene& s, GameObject* car, const CarLook& look, CarCameras& cameras) {
  const float tail = -look.length * 0.5f;
  const Vec3 chasePlace(0.0f, kChaseHeight, tail - kChaseBehind);
  cameras.driverCamera = ViewCamera(s, car, "CamVod", kDriverEyes, kDriverPitch);
  cameras.driverCamera->fieldOfView = kDriverFov;
  cameras.driverCamera->nearClipPlane = kDriverNear;
  cameras.chaseCamera = ViewCamera(s, car, "Cam1", chasePlace, kChasePitch);
  // The trailing camera stands in the scene on its own, so that it can lag behind the car's turns.
  cameras.farCamera = ViewCamera(s, nullptr, "CamFd", chasePlace, 0.0f);
  auto* follow = cameras.farCamera->gameObject().AddComponent<SmoothFollow>();
  follow->target = car;
  follow->distance = kFollowDistance;
  follow->height = kFollowHeight;

  const Vec3 mirrorCameraPlace(0.0f, kMirrorCameraHeight, tail - kMirrorCameraBehind);
  cameras.mirrorCamera = Part(s, "CamZercalo", car, mirrorCameraPlace)->AddComponent<Camera>();
  cameras.mirrorCamera->transform().SetLocalRotation(Euler(0.0f, 180.0f, 0.0f));
  cameras.mirrorCamera->fieldOfView = kMirrorCameraFov;
  cameras.mirrorCamera->nearClipPlane = kMirrorCameraNear;
  cameras.mirrorCamera->farClipPlane = kMirrorCameraFar;
  cameras.mirrorMaterial = MirrorVisual(s, car, kMirrorPlace, kMirrorYaw);
  cameras.mirrorMetal = cameras.mirrorMaterial->GetTexture(kMainTexProperty);
}

void Colliders(Scene& s, GameObject* car, const CarLook& look) {
  const float bottom = WheelHeight(look) + kBodyClearance;
  const float bodyTop = kBodyShare * look.height;
  car->AddComponent<BoxCollider>()->Set(Vec3(0.0f, (bottom + bodyTop) * 0.5f, 0.0f),
                                        Vec3(look.width, bodyTop - bottom, look.length));
  Part(s, "Cabin", car, Vec3(0.0f))
      ->AddComponent<BoxCollider>()
      ->Set(Vec3(0.0f, (bodyTop + look.height) * 0.5f, 0.0f),
            Vec3(look.width * kCabinShare, look.height - bodyTop, look.length * kCabinShare * 0.5f));
}

// The gearbox and the stock engine; the active stage's figures replace the engine's when the car
// starts in a level.
void Engine(Drivetrain* d, const CarDrive& drive, const EngineStage& stock) {
  d->gearRatios = drive.gears;
  d->maxRPM = drive.maxRPM;
  PutEngineFigures(*d, stock);
}

// On display the car stands still on its springs: no physics, no engine, the wheels at rest.
void ShowroomStand(Rigidbody* body, const std::vector<Component*>& drive, const std::vector<Wheel*>& wheels) {
  body->SetKinematic(true);
  for (Component* c : drive) c->SetEnabled(false);
  for (Wheel* w : wheels) {
    w->SetEnabled(false);
    w->transform().GetChild(0)->SetLocalPosition(
        Vec3(0.0f, (kRestCompression - 1.0f) * kSuspensionTravel, 0.0f));
  }
}

GameObject* Build(Scene& s, const CatalogueCar& entry, CarRole role) {
  const CarLook& look = entry.look;
  GameObject* car = s.CreateObject(entry.name);
  car->tag = role == CarRole::Drive ? kPlayerTag : kGarageTag;
  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(entry.drive.mass);
  body->drag = entry.drive.drag;
  Colliders(s, car, look);

  // Front left, front right, rear left, rear right: (1, 2) and (0, 3) are the diagonal pairs.
  const float x = look.halfTrack, z = look.halfWheelbase;
  Wheel* fl = MakeWheel(s, car, entry, "WheelFL", -x, z, true);
  Wheel* fr = MakeWheel(s, car, entry, "WheelFR", x, z, true);
  Wheel* rl = MakeWheel(s, car, entry, "WheelRL", -x, -z, false);
  Wheel* rr = MakeWheel(s, car, entry, "WheelRR", x, -z, false);

  auto* drivetrain = car->AddComponent<Drivetrain>();
  drivetrain->poweredWheels = {rl, rr};
  Engine(drivetrain, entry.drive, entry.tuning->stages.front());
  const Quat tilt = Euler(kCockpitTilt, 0.0f, 0.0f);
  drivetrain->rpmNeedle = Part(s, "Tachometer", car, kTachometerPlace);
  drivetrain->speedNeedle = Part(s, "Speedometer", car, kSpeedometerPlace);
  drivetrain->rpmNeedle->transform().SetLocalRotation(tilt);
  drivetrain->speedNeedle->transform().SetLocalRotation(tilt);

  auto* controller = car->AddComponent<CarController>();
  controller->wheels = {fl, fr, rl, rr};
  controller->centerOfMass = Part(s, "centerOfMass", car, Vec3(0.0f, kCenterOfMassShare * look.height, 0.0f));
  controller->steeringWheel = Part(s, "SteeringWheel", car, kSteeringWheelPlace);
  controller->steeringWheel->transform().SetLocalRotation(tilt);
  controller->stop = {Lamp(s, car, look, "StopL", LampKind::Stop, -kStopLampX),
                      Lamp(s, car, look, "StopR", LampKind::Stop, kStopLampX)};
  controller->BackLight = {Lamp(s, car, look, "ReverseL", LampKind::Reverse, -kReverseLampX),
                           Lamp(s, car, look, "ReverseR", LampKind::Reverse, kReverseLampX)};
  controller->LeftLight = {Lamp(s, car, look, "TurnFL", LampKind::Turn, -kFrontTurnLampX, true),
                           Lamp(s, car, look, "TurnRL", LampKind::Turn, -kRearTurnLampX)};
  controller->RightLight = {Lamp(s, car, look, "TurnFR", LampKind::Turn, kFrontTurnLampX, true),
                            Lamp(s, car, look, "TurnRR", LampKind::Turn, kRearTurnLampX)};

  std::vector<MeshRenderer*> outside = BodyVisuals(s, car, look);
  const std::shared_ptr<Material> paint = outside.front()->material;
  AddTuning(car, {Model(fl), Model(fr), Model(rl), Model(rr)}, look.wheelRadius, paint, *entry.tuning);
  if (role == CarRole::Showroom) {
    ShowroomStand(body, {drivetrain, controller}, {fl, fr, rl, rr});
    return car;
  }
  auto* run = car->AddComponent<RunController>();
  car->AddComponent<RunTelemetry>();
  run->cameras.bodyRenderers = std::move(outside);
  run->cameras.interiorRenderers = InteriorVisuals(s, car, controller->steeringWheel, drivetrain->rpmNeedle,
                                                   drivetrain->speedNeedle, paint);
  Cameras(s, car, look, run->cameras);
  AddCarSound(*car);
  AddLevelScreens(*car, *run);
  return car;
}

}  // namespace

Template PlayerCar(const CatalogueCar& car) {
  return Template{car.name, kPlayerTag, [&car](Scene& s) { return Build(s, car, CarRole::Drive); }};
}

Template ShowroomCar(const CatalogueCar& car) {
  return Template{car.name, kGarageTag, [&car](Scene& s) { return Build(s, car, CarRole::Showroom); }};
}

namespace {

constexpr float kGhostOpacity = 0.35f;

// The ghost of a run: the body alone, see-through and casting no shadow, with nothing to collide.
GameObject* BuildGhost(Scene& s, const CatalogueCar& entry) {
  GameObject* ghost = s.CreateObject(std::string(entry.name) + " (ghost)");
  for (MeshRenderer* r : BodyVisuals(s, ghost, entry.look)) {
    auto material = std::make_shared<Material>(r->material ? *r->material : Material());
    material->shader = Shader::Transparent;
    Color c = material->color();
    c.a *= kGhostOpacity;
    material->SetColor(c);
    r->material = std::move(material);
    r->castShadows = false;
  }
  return ghost;
}

}  // namespace

std::vector<Template> GhostCars() {
  std::vector<Template> ghosts;
  for (const CatalogueCar& car : Catalogue())
    ghosts.push_back(Template{car.name, "", [&car](Scene& s) { return BuildGhost(s, car); }});
  return ghosts;
}

std::vector<Template> CatalogueCars() {
  std::vector<Template> cars;
  for (const CatalogueCar& car : Catalogue()) cars.push_back(PlayerCar(car));
  return cars;
}

}  // namespace rv::content
