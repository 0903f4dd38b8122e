#include "content/garage/Showroom.h"

#include <memory>

#include "garage/TurntableCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "vehicle/Tags.h"

namespace rv::content {

namespace {

constexpr float kTableRadius = 3.3f;   // m
constexpr float kTableHeight = 0.08f;  // m; the car stands on its top, at y = 0
constexpr float kHall = 30.0f;         // m across
constexpr float kHallHeight = 7.0f;    // m
constexpr int kTableSegments = 64;
const Vec3 kLookAt{0.0f, 0.65f, 0.0f};  // m, the middle of a car on the table
const Vec3 kCameraStart{5.2f, 1.8f, -6.0f};
constexpr float kCameraFov = 40.0f;  // degrees
constexpr float kCeilingLampHeight = 6.5f;
constexpr float kLampRange = 14.0f;  // m
constexpr float kLampIntensity = 1.3f;

std::shared_ptr<Material> Surface(const Color& c, float shininess, const Color& entry) {
  auto m = std::make_shared<Material>(Shader::Lit, c);
  m->shininess = shininess;
  m->SetColor(kSpecColorProperty, entry);
  return m;
}

void Draw(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, const Vec3& at,
          bool shadows) {
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m))->castShadows = shadows;
}

void Hall(Scene& s) {
  Draw(s, "Floor", shapes::Plane(kHall, kHall, 8, 8),
       Surface({0.18f, 0.18f, 0.2f, 1.0f}, 0.6f, {0.4f, 0.4f, 0.4f, 1.0f}), Vec3(0.0f, -kTableHeight, 0.0f),
       false);
  Draw(s, "Turntable", shapes::Cylinder(kTableRadius, kTableHeight, kTableSegments),
       Surface({0.55f, 0.56f, 0.6f, 1.0f}, 0.9f, {0.8f, 0.8f, 0.8f, 1.0f}),
       Vec3(0.0f, -kTableHeight * 0.5f, 0.0f), false);
  Draw(s, "TurntableRim", shapes::Cylinder(kTableRadius + 0.12f, kTableHeight * 0.5f, kTableSegments),
       Surface({0.9f, 0.55f, 0.1f, 1.0f}, 0.3f, {0.2f, 0.2f, 0.2f, 1.0f}),
       Vec3(0.0f, -kTableHeight * 0.75f, 0.0f), false);
  const auto wall = Surface({0.34f, 0.36f, 0.4f, 1.0f}, 0.1f, {0.05f, 0.05f, 0.05f, 1.0f});
  const float h = kHallHeight, half = kHall * 0.5f;
  Draw(s, "WallFar", shapes::Box(Vec3(kHall, h, 0.3f)), wall, Vec3(0.0f, h * 0.5f, half), false);
  Draw(s, "WallNear", shapes::Box(Vec3(kHall, h, 0.3f)), wall, Vec3(0.0f, h * 0.5f, -half), false);
  Draw(s, "WallLeft", shapes::Box(Vec3(0.3f, h, kHall)), wall, Vec3(-half, h * 0.5f, 0.0f), false);
  Draw(s, "WallRight", shapes::Box(Vec3(0.3f, h, kHall)), wall, Vec3(half, h * 0.5f, 0.0f), false);
  // A band of brand colour along the walls, and light panels under the ceiling.
  const auto band = Surface({0.85f, 0.45f, 0.08f, 1.0f}, 0.2f, {0.1f, 0.1f, 0.1f, 1.0f});
  for (float z : {half - 0.2f, -half + 0.2f})
    Draw(s, "Band", shapes::Box(Vec3(kHall, 0.35f, 0.05f)), band, Vec3(0.0f, 1.2f, z), false);
  for (float x : {half - 0.2f, -half + 0.2f})
    Draw(s, "Band", shapes::Box(Vec3(0.05f, 0.35f, kHall)), band, Vec3(x, 1.2f, 0.0f), false);
  auto panel = std::make_shared<Material>(Shader::Unlit, Color(1.0f, 0.98f, 0.92f, 1.0f));
  for (float x : {-4.0f, 4.0f})
    for (float z : {-4.0f, 4.0f}) {
      Draw(s, "LampPanel", shapes::Box(Vec3(2.4f, 0.05f, 0.6f)), panel, Vec3(x, kCeilingLampHeight, z),
           false);
      GameObject* lamp = s.CreateObject("CeilingLamp");
      lamp->transform().SetPosition(Vec3(x, kCeilingLampHeight - 0.3f, z));
      auto* light = lamp->AddComponent<Light>();
      light->type = LightType::Point;
      light->range = kLampRange;
      light->intensity = kLampIntensity;
    }
}

void Lighting(Scene& s) {
  GameObject* sun = s.CreateObject("Sun");
  sun->tag = kSunTag;
  sun->transform().SetRotation(Euler(62.0f, 35.0f, 0.0f));
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.8f;
  light->shadows = LightShadows::Soft;
  light->shadowStrength = 0.7f;
  auto* sky = s.CreateObject("Ambient")->AddComponent<RenderSettings>();
  sky->ambientSky = Color(0.5f, 0.52f, 0.58f, 1.0f);
  sky->ambientGround = Color(0.28f, 0.27f, 0.26f, 1.0f);
}

void TurningCamera(Scene& s) {
  GameObject* zoom = s.CreateObject("Zoom");
  zoom->transform().SetPosition(kLookAt);
  GameObject* o = s.CreateObject("GarageCamera");
  o->tag = kMainCameraTag;
  o->transform().SetPosition(kCameraStart);
  o->transform().LookAt(kLookAt);
  auto* camera = o->AddComponent<Camera>();
  camera->fieldOfView = kCameraFov;
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = Color(0.1f, 0.1f, 0.12f, 1.0f);
  o->AddComponent<TurntableCamera>()->Zoom = &zoom->transform();
}

}  // namespace

void BuildShowroom(Scene& scene) {
  Hall(scene);
  Lighting(scene);
  TurningCamera(scene);
}

}  // namespace rv::content
