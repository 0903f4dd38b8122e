#include "content/cars/CarVisuals.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "vehicle/Skidmarks.h"

namespace rv::content {

namespace {

using shapes::Axis;
using shapes::Box;
using shapes::MeshBuilder;

constexpr float kBodyWidth = 1.76f;  // m, of the bonnet the driver sees
// The bonnet as the driver sees it over the dashboard.
const std::vector<Vec2> kBonnetOutline = {{2.1f, 0.82f}, {0.95f, 0.98f}, {0.95f, 0.93f}, {2.1f, 0.77f}};
const Color kGlass{0.1f, 0.13f, 0.17f, 0.78f};

// Trim and interior tints (multiplied into one white material each).
const Color kBlackTrim{0.05f, 0.05f, 0.05f, 1.0f};
const Color kDash{0.13f, 0.13f, 0.14f, 1.0f};
const Color kPanel{0.24f, 0.24f, 0.26f, 1.0f};
const Color kLining{0.55f, 0.53f, 0.5f, 1.0f};
const Color kSeat{0.16f, 0.12f, 0.1f, 1.0f};
const Color kGaugeFace{0.9f, 0.9f, 0.88f, 1.0f};
const Color kNeedle{1.0f, 0.25f, 0.05f, 1.0f};

// Steering wheel, in the `steeringWheel` object's frame (its face is the xy plane).
constexpr float kRimRadius = 0.17f;  // m
constexpr int kRimPieces = 16;

// Gauges, in the needle objects' frame.
constexpr float kGaugeRadius = 0.075f;  // m

// Lamps: face size by kind, and their glow.
struct LampLook {
  LampKind kind;
  Vec3 size;  // m
  Color color;
};
const LampLook kLampLooks[] = {
    {LampKind::Stop, {0.22f, 0.1f, 0.03f}, {1.0f, 0.05f, 0.02f, 1.0f}},
    {LampKind::Reverse, {0.1f, 0.1f, 0.03f}, {1.0f, 1.0f, 0.95f, 1.0f}},
    {LampKind::Turn, {0.09f, 0.1f, 0.03f}, {1.0f, 0.55f, 0.05f, 1.0f}},
};
constexpr float kFrontLampDepth = 0.22f;  // m: reaches out of the sloping nose
constexpr float kLampGlowRange = 2.5f;    // m
constexpr float kLampGlowIntensity = 1.5f;

// Rubber on asphalt: the marks' own opacity, times that of each section.
const Color kSkidTint{1.0f, 1.0f, 1.0f, 0.7f};

// Mirror.
const Vec3 kMirrorSize{0.22f, 0.055f, 0.02f};  // m, four times as wide as high like its picture
const Vec3 kMirrorFrame{0.24f, 0.07f, 0.018f};

MeshRenderer* Draw(GameObject* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}
MeshRenderer* DrawPart(Scene& s, GameObject* car, const char* name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
  return Draw(s.CreateObject(name, car), std::move(mesh), std::move(material));
}

std::shared_ptr<Material> Tinted(float shininess = 0.3f) {
  auto m = std::make_shared<Material>(Shader::Lit, kWhite);
  m->shininess = shininess;
  return m;
}
std::shared_ptr<Material> Paint(const Color& paint) {
  auto m = std::make_shared<Material>(Shader::Lit, paint);
  m->shininess = 0.8f;
  m->SetColor(kSpecColorProperty, Color(0.6f, 0.6f, 0.6f, 1.0f));
  return m;
}

void Seat(MeshBuilder& b, float x, float z, float width) {
  b.Add(*Box(Vec3(width, 0.12f, 0.5f)), At(Vec3(x, 0.62f, z)), kSeat);
  b.Add(*Box(Vec3(width, 0.6f, 0.12f)), At(Vec3(x, 0.95f, z - 0.27f), Euler(-12.0f, 0.0f, 0.0f)), kSeat);
}

std::shared_ptr<Mesh> Cabin(const Quat& gaugeTilt, const Vec3& tachometer, const Vec3& speedometer) {
  MeshBuilder b;
  b.Add(*Box(Vec3(1.46f, 0.2f, 0.4f)), At(Vec3(0.0f, 0.9f, 0.8f)), kDash);
  b.Add(*Box(Vec3(0.46f, 0.2f, 0.14f)), At(Vec3(-0.37f, 1.1f, 0.7f)), kDash);     // gauge binnacle
  b.Add(*Box(Vec3(1.46f, 0.5f, 0.04f)), At(Vec3(0.0f, 0.68f, 1.0f)), kDash);      // footwell front
  b.Add(*Box(Vec3(0.25f, 0.25f, 0.9f)), At(Vec3(0.0f, 0.55f, 0.2f)), kDash);      // centre console
  b.Add(*Box(Vec3(1.5f, 0.04f, 2.3f)), At(Vec3(0.0f, 0.42f, -0.15f)), kPanel);    // floor
  b.Add(*Box(Vec3(1.4f, 0.03f, 1.2f)), At(Vec3(0.0f, 1.395f, -0.35f)), kLining);  // roof lining
  b.Add(*Box(Vec3(1.4f, 0.03f, 0.4f)), At(Vec3(0.0f, 1.02f, -1.6f)), kPanel);     // parcel shelf
  for (float x : {-1.0f, 1.0f}) {
    b.Add(*Box(Vec3(0.06f, 0.45f, 2.2f)), At(Vec3(0.72f * x, 0.78f, -0.15f)), kPanel);    // door panel
    Bar(b, Vec3(0.72f * x, 0.98f, 0.95f), Vec3(0.66f * x, 1.41f, 0.25f), 0.04f, kDash);   // A pillar
    Bar(b, Vec3(0.72f * x, 1.0f, -0.6f), Vec3(0.68f * x, 1.41f, -0.6f), 0.08f, kLining);  // B pillar
    Bar(b, Vec3(0.72f * x, 1.0f, -1.5f), Vec3(0.66f * x, 1.41f, -0.95f), 0.1f, kLining);  // C pillar
    Seat(b, 0.37f * x, -0.35f, 0.5f);
    b.Add(*Box(Vec3(0.26f, 0.16f, 0.1f)), At(Vec3(0.37f * x, 1.33f, -0.7f)), kSeat);  // head rest
  }
  Seat(b, 0.0f, -1.15f, 1.3f);
  // Gauge faces just behind the needles.
  for (const Vec3& at : {tachometer, speedometer})
    b.Add(*shapes::Cylinder(kGaugeRadius, 0.01f, 24, Axis::Z),
          At(at, gaugeTilt) * At(Vec3(0.0f, 0.0f, 0.008f)), kGaugeFace);
  return b.Build();
}

std::shared_ptr<Mesh> SteeringWheel() {
  MeshBuilder b;
  const float piece = 2.0f * kPi * kRimRadius / kRimPieces * 1.15f;
  for (int i = 0; i < kRimPieces; ++i) {
    const float a = 360.0f * static_cast<float>(i) / kRimPieces;
    b.Add(*Box(Vec3(piece, 0.03f, 0.03f)),
          At(Vec3(0.0f), Euler(0.0f, 0.0f, a)) * At(Vec3(0.0f, kRimRadius, 0.0f)), kDash);
  }
  for (float a : {90.0f, 270.0f, 180.0f})  // spokes: right, left, down
    b.Add(*Box(Vec3(0.025f, kRimRadius, 0.015f)),
          At(Vec3(0.0f), Euler(0.0f, 0.0f, a)) * At(Vec3(0.0f, kRimRadius * 0.5f, 0.0f)), kPanel);
  b.Add(*shapes::Cylinder(0.055f, 0.05f, 12, Axis::Z), Mat4(1.0f), kDash);
  b.Add(*Box(Vec3(0.05f, 0.05f, 0.3f)), At(Vec3(0.0f, 0.0f, 0.17f)), kDash);  // column
  return b.Build();
}

}  // namespace

std::vector<MeshRenderer*> BodyVisuals(Scene& s, GameObject* car, const CarLook& look) {
  auto glass = std::make_shared<Material>(Shader::Transparent, kGlass);
  glass->shininess = 0.95f;
  glass->SetColor(kSpecColorProperty, Color(0.9f, 0.9f, 0.9f, 1.0f));
  return {DrawPart(s, car, "Body", BodyShell(look), Paint(look.paint)),
          DrawPart(s, car, "Glass", GlassHouse(look), glass),
          DrawPart(s, car, "Trim", BodyTrim(look), Tinted())};
}

Mat4 At(const Vec3& p, const Quat& q) { return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q); }

void Bar(MeshBuilder& b, const Vec3& from, const Vec3& to, float thickness, const Color& tint) {
  const Vec3 d = to - from;
  b.Add(*Box(Vec3(thickness, thickness, Magnitude(d))), At((from + to) * 0.5f, LookRotation(d)), tint);
}

std::vector<MeshRenderer*> InteriorVisuals(Scene& s, GameObject* car, GameObject* steeringWheel,
                                           GameObject* tachometer, GameObject* speedometer,
                                           std::shared_ptr<Material> paint) {
  const Quat tilt = tachometer->transform().localRotation();
  auto needle = std::make_shared<Material>(Shader::Unlit, kNeedle);
  auto needleMesh = Box(Vec3(0.006f, kGaugeRadius * 0.9f, 0.004f), Vec3(0.0f, kGaugeRadius * 0.4f, -0.004f));
  return {
      DrawPart(s, car, "Cabin",
               Cabin(tilt, tachometer->transform().localPosition(), speedometer->transform().localPosition()),
               Tinted(0.1f)),
      DrawPart(s, car, "Bonnet", shapes::Prism(kBonnetOutline, kBodyWidth - 0.02f), std::move(paint)),
      Draw(steeringWheel, SteeringWheel(), Tinted(0.2f)),
      Draw(tachometer, needleMesh, needle),
      Draw(speedometer, needleMesh, needle),
  };
}

void LampVisual(GameObject* lamp, LampKind kind, bool front) {
  for (const LampLook& look : kLampLooks) {
    if (look.kind != kind) continue;
    Vec3 size = look.size;
    if (front) size.z = kFrontLampDepth;
    Draw(lamp, Box(size), std::make_shared<Material>(Shader::Unlit, look.color))->castShadows = false;
    auto* glow = lamp->AddComponent<Light>();
    glow->type = LightType::Point;
    glow->color = look.color;
    glow->range = kLampGlowRange;
    glow->intensity = kLampGlowIntensity;
  }
}

std::shared_ptr<Material> MirrorVisual(Scene& s, GameObject* car, const Vec3& place, float yaw) {
  GameObject* mirror = s.CreateObject("Mirror", car);
  mirror->transform().SetLocalPosition(place);
  mirror->transform().SetLocalRotation(Euler(0.0f, yaw, 0.0f));
  // Read back to front like a real mirror.
  auto glass = std::make_shared<Material>(Shader::Unlit, kWhite);
  glass->mainTextureScale = Vec2(-1.0f, 1.0f);
  glass->mainTextureOffset = Vec2(1.0f, 0.0f);
  glass->SetTexture(kMainTexProperty, MetalTexture());
  Draw(mirror, Box(kMirrorSize), glass)->castShadows = false;
  Draw(s.CreateObject("MirrorFrame", mirror), Box(kMirrorFrame, Vec3(0.0f, 0.0f, 0.012f)),
       std::make_shared<Material>(Shader::Lit, kBlackTrim));
  return glass;
}

std::shared_ptr<Texture> MetalTexture() {
  constexpr int kWidth = 64, kHeight = 16;
  auto t = std::make_shared<Texture2D>(kWidth, kHeight);
  t->Generate([](int x, int y) {
    // Brushed streaks with a soft bright band across the middle.
    const float streak = 0.04f * std::sin(static_cast<float>(x * 7 + y * 3) * 0.9f);
    const float band = 0.15f * (1.0f - std::fabs(static_cast<float>(y) / (kHeight - 1) - 0.5f) * 2.0f);
    const float v = 0.6f + band + streak;
    return Color(v, v, v * 1.03f, 1.0f);
  });
  return t;
}

void SmokeEmitter(GameObject* wheel) {
  auto* smoke = wheel->AddComponent<ParticleSystem>();
  smoke->playOnAwake = false;
  smoke->emissionRate = 40.0f;
  smoke->startLifetime = 1.5f;
  smoke->startSize = 0.45f;
  smoke->sizeGrowth = 1.5f;
  smoke->shapeRadius = 0.25f;
  smoke->startColor = Color(0.86f, 0.86f, 0.86f, 0.55f);
}

GameObject* MakeSkidmarks(Scene& s) {
  GameObject* o = s.CreateObject("Skidmarks");
  // Black quads whose opacity is the vertex colour's alpha; no highlight on the rubber.
  auto material = std::make_shared<Material>(Shader::Transparent, kSkidTint);
  material->SetColor(kSpecColorProperty, kBlack);
  material->doubleSided = true;
  auto* renderer = o->AddComponent<MeshRenderer>();
  renderer->material = material;
  renderer->castShadows = false;
  o->AddComponent<Skidmarks>();
  return o;
}

}  // namespace rv::content
