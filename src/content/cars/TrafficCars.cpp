#include "content/cars/TrafficCars.h"

#include <cmath>
#include <string>

#include "content/cars/TrafficVisuals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/Tags.h"
#include "world/AnimateWheel.h"
#include "world/TrafficDriver.h"
#include "world/TrafficTrigger.h"

namespace rv::content {

const TrafficCarModel kHatchback{"Hatchback", 3.9f,  1.7f, 1.45f, 0.3f, 1100.0f,
                                 2.45f,       1.45f, 0.3f, 210,   330,  90.0f};
const TrafficCarModel kSaloon{"Saloon", 4.7f,  1.8f,  1.45f, 0.3f, 1450.0f,
                              2.8f,     1.55f, 0.32f, 230,   380,  90.0f};
const TrafficCarModel kVan{"Van", 5.3f, 2.0f, 2.2f, 0.35f, 2200.0f, 3.2f, 1.7f, 0.35f, 320, 520, 80.0f};

namespace {

constexpr float kGravity = 9.81f;             // m/s²
constexpr float kSuspensionTravel = 0.2f;     // m
constexpr float kRestCompression = 0.5f;      // of the travel, with the car standing
constexpr float kDampingRatio = 0.5f;         // of critical, per wheel
constexpr float kCentreOfMassHeight = 0.45f;  // m above the ground, low so the cars do not roll over
constexpr float kForwardRayHeight = 1.0f;     // m: above the road's rise in a dip, below every roof
constexpr float kForwardRayAhead = 0.3f;      // m beyond the front of the body
constexpr float kSideRayHeight = 0.6f;        // m, well within the border's height
constexpr float kSideRayAhead = 3.0f;         // m beyond the front: enough look-ahead to damp the steering
constexpr float kTriggerWidth = 3.0f;         // m across the neighbouring lane
constexpr float kTriggerBottom = 0.5f;        // m above the ground, clear of the road surface
constexpr float kTriggerHeight = 1.0f;        // m
constexpr float kTriggerMargin = 1.5f;        // m beyond the body at each end
constexpr float kLampInset = 0.25f;           // m in from the body's corners
constexpr float kLampHeight = 0.8f;           // m

GameObject* Child(Scene& scene, GameObject* parent, const std::string& name, const Vec3& local) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(local);
  return o;
}

// A lamp starts switched off.
GameObject* Lamp(Scene& scene, GameObject* parent, const std::string& name, const Vec3& local) {
  GameObject* lamp = Child(scene, parent, name, local);
  lamp->SetActive(false);
  return lamp;
}

TrafficTrigger* LaneTrigger(Scene& scene, GameObject* root, const std::string& name, float side,
                            const TrafficCarModel& model) {
  GameObject* o = Child(scene, root, name, Vec3(side * TrafficDriver::kLaneWidth, 0.0f, 0.0f));
  o->layer = kLaneTriggerLayer;
  auto* box = o->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  box->Set(Vec3(0.0f, kTriggerBottom + kTriggerHeight / 2, 0.0f),
           Vec3(kTriggerWidth, kTriggerHeight, model.length + 2 * kTriggerMargin));
  return o->AddComponent<TrafficTrigger>();
}

struct Wheel {
  WheelCollider* collider;
  GameObject* model;
};

Wheel MakeWheel(Scene& scene, GameObject* root, const std::string& name, float x, float z,
                const TrafficCarModel& car) {
  const float perWheelLoad = car.mass * kGravity / 4;  // N
  // The wheel hangs from its rest centre; standing, the spring holds the load at rest compression.
  const Vec3 mount(x, car.wheelRadius + kSuspensionTravel * (1.0f - kRestCompression), z);
  GameObject* o = Child(scene, root, name, mount);
  auto* w = o->AddComponent<WheelCollider>();
  w->radius = car.wheelRadius;
  w->suspensionDistance = kSuspensionTravel;
  w->groundLayers = kWheelGroundLayers;
  w->springRate = perWheelLoad / (kSuspensionTravel * kRestCompression);
  w->damperRate = 2.0f * kDampingRatio * std::sqrt(w->springRate * car.mass / 4);
  GameObject* model = Child(scene, root, name + "Model", mount);
  auto* animate = model->AddComponent<AnimateWheel>();
  animate->WheelModel = model;
  animate->wheel = w;
  return {w, model};
}

}  // namespace

Template TrafficCar(const TrafficCarModel& model) {
  auto look = std::make_shared<TrafficCarLook>(model);
  return {model.name, kTrafficTag, [model, look](Scene& scene) {
            GameObject* root = scene.CreateObject(model.name);
            root->tag = kTrafficTag;
            root->AddComponent<Rigidbody>()->SetMass(model.mass);
            const float bodyHeight = model.height - model.clearance;
            root->AddComponent<BoxCollider>()->Set(Vec3(0.0f, model.clearance + bodyHeight / 2, 0.0f),
                                                   Vec3(model.width, bodyHeight, model.length));
            auto* driver = root->AddComponent<TrafficDriver>();
            driver->maxTorque = model.maxTorque;
            driver->brakeFriction = model.brakeFriction;
            driver->maxSpeed = model.maxSpeed;
            driver->centerOfMass = Child(scene, root, "CenterOfMass", Vec3(0.0f, kCentreOfMassHeight, 0.0f));
            driver->forwardRayOrigin = Child(
                scene, root, "Rays", Vec3(0.0f, kForwardRayHeight, model.length / 2 + kForwardRayAhead));
            // Ahead of the centre, the side rays see the car's heading as well as its place in the lane.
            driver->sideRayOrigin =
                Child(scene, root, "Rays1", Vec3(0.0f, kSideRayHeight, model.length / 2 + kSideRayAhead));
            const float x = model.track / 2, z = model.wheelbase / 2;
            const Wheel fl = MakeWheel(scene, root, "FL", -x, z, model),
                        fr = MakeWheel(scene, root, "FR", x, z, model);
            const Wheel rl = MakeWheel(scene, root, "RL", -x, -z, model),
                        rr = MakeWheel(scene, root, "RR", x, -z, model);
            driver->FLCol = fl.collider, driver->FRCol = fr.collider, driver->RLCol = rl.collider,
            driver->RRCol = rr.collider;
            driver->FLMesh = fl.model, driver->FRMesh = fr.model, driver->RLMesh = rl.model,
            driver->RRMesh = rr.model;
            driver->trigLeft = LaneTrigger(scene, root, "TriggerLeft", -1.0f, model);
            driver->trigRight = LaneTrigger(scene, root, "TriggerRight", 1.0f, model);
            const float lx = model.width / 2 - kLampInset;
            const float front = model.length / 2 - kLampInset, rear = -front;
            driver->stopLight = {Lamp(scene, root, "StopLeft", Vec3(-lx, kLampHeight, rear)),
                                 Lamp(scene, root, "StopRight", Vec3(lx, kLampHeight, rear))};
            driver->LeftLight = {Lamp(scene, root, "SignalFrontLeft", Vec3(-lx, kLampHeight, front)),
                                 Lamp(scene, root, "SignalRearLeft", Vec3(-lx, kLampHeight, rear))};
            driver->RightLight = {Lamp(scene, root, "SignalFrontRight", Vec3(lx, kLampHeight, front)),
                                  Lamp(scene, root, "SignalRearRight", Vec3(lx, kLampHeight, rear))};
            look->Dress(scene, *driver);
            return root;
          }};
}

std::vector<Template> TrafficCars() {
  return {TrafficCar(kHatchback), TrafficCar(kSaloon), TrafficCar(kVan)};
}

}  // namespace rv::content
