#include "content/cars/TrafficVisuals.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "world/TrafficDriver.h"

namespace rv::content {

namespace {

constexpr float kVanHeight = 1.8f;        // m: a taller car is a van
constexpr float kSaloonLength = 4.3f;     // m: a longer car has a boot
constexpr float kFrontFaceTop = 0.9f;     // m above the ground, where the bonnet's slope begins
constexpr float kNoseSlope = 0.25f;       // m the bonnet's front edge sits back from the face
constexpr float kRoofThickness = 0.06f;   // m
constexpr float kGlassInset = 0.05f;      // m the windows sit in from each side of the body
constexpr float kLensDepth = 0.04f;       // m
constexpr float kLampProud = 0.012f;      // m a lit lamp stands out of its lens
constexpr float kSignalShift = 0.15f;     // m a turn signal sits outward of its lamp point
constexpr float kHeadlampInward = 0.28f;  // m the headlamps sit inward of the front signals
constexpr float kTyreWidth = 0.2f;        // m
constexpr float kRimShare = 0.62f;        // of the tyre's radius
constexpr int kWheelSegments = 12;

const Color kGlass{0.1f, 0.13f, 0.17f, 1.0f};
const Color kRubber{0.06f, 0.06f, 0.06f, 1.0f};
const Color kRim{0.72f, 0.73f, 0.75f, 1.0f};
const Color kBumper{0.14f, 0.14f, 0.15f, 1.0f};
const Color kHeadlampLens{0.95f, 0.95f, 0.88f, 1.0f};
const Color kTailLens{0.45f, 0.05f, 0.05f, 1.0f};
const Color kSignalLens{0.6f, 0.35f, 0.05f, 1.0f};
const Color kStopGlow{1.0f, 0.08f, 0.04f, 1.0f};
const Color kSignalGlow{1.0f, 0.62f, 0.05f, 1.0f};

// A few ordinary car colours.
const Color kPaints[] = {{0.92f, 0.92f, 0.9f, 1.0f}, {0.62f, 0.64f, 0.66f, 1.0f}, {0.08f, 0.08f, 0.09f, 1.0f},
                         {0.7f, 0.08f, 0.07f, 1.0f}, {0.1f, 0.18f, 0.45f, 1.0f},  {0.14f, 0.33f, 0.2f, 1.0f},
                         {0.78f, 0.7f, 0.5f, 1.0f}};

// Where the glass begins and ends along the car, in metres from the front and rear faces.
struct BodyStyle {
  float belt;        // m above the ground, the bottom of the windows
  float bonnet;      // m from the front face to the windscreen's foot
  float boot;        // m from the rear face to the rear window's foot
  float screenRake;  // m the windscreen leans back over its height
  float backRake;    // m the rear window leans forward
  float cabin;       // m, a van's glass cab; 0 for cars, whose glass runs to the back
};

constexpr BodyStyle kHatchStyle{0.95f, 0.95f, 0.12f, 0.75f, 0.3f, 0.0f};
constexpr BodyStyle kSaloonStyle{0.95f, 1.2f, 0.9f, 0.8f, 0.55f, 0.0f};
constexpr BodyStyle kVanStyle{1.1f, 0.55f, 0.0f, 0.45f, 0.0f, 1.1f};

const BodyStyle& StyleOf(const TrafficCarModel& model) {
  if (model.height > kVanHeight) return kVanStyle;
  return model.length > kSaloonLength ? kSaloonStyle : kHatchStyle;
}

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }

// A box spanning z0..z1 along the car and y0..y1 up, centred across.
std::shared_ptr<Mesh> Slab(float width, float z0, float z1, float y0, float y1) {
  return shapes::Box(Vec3(width, y1 - y0, z1 - z0), Vec3(0.0f, (y0 + y1) / 2, (z0 + z1) / 2));
}

// The painted parts: the lower body with its sloping nose, the roof, and a van's cargo box.
std::shared_ptr<Mesh> Body(const TrafficCarModel& s, const BodyStyle& b) {
  const float h = s.length / 2, roof = s.height - kRoofThickness;
  shapes::MeshBuilder out;
  out.Add(*shapes::Prism(
      {{-h, s.clearance}, {h, s.clearance}, {h, kFrontFaceTop}, {h - kNoseSlope, b.belt}, {-h, b.belt}},
      s.width));
  const float screenFoot = h - b.bonnet, roofFront = screenFoot - b.screenRake;
  if (b.cabin > 0.0f) {
    const float cabBack = screenFoot - b.cabin;
    out.Add(*Slab(s.width, -h, cabBack, b.belt, s.height));
    out.Add(*Slab(s.width - 2 * kGlassInset, cabBack, roofFront, roof, s.height));
  } else {
    out.Add(*Slab(s.width - 2 * kGlassInset, -h + b.boot + b.backRake, roofFront, roof, s.height));
  }
  return out.Build();
}

// The windows as one dark glasshouse under the roof.
std::shared_ptr<Mesh> Glasshouse(const TrafficCarModel& s, const BodyStyle& b) {
  const float h = s.length / 2, roof = s.height - kRoofThickness;
  const float screenFoot = h - b.bonnet, roofFront = screenFoot - b.screenRake;
  const float back = b.cabin > 0.0f ? screenFoot - b.cabin : -h + b.boot;
  const float roofBack = b.cabin > 0.0f ? back : back + b.backRake;
  return shapes::Prism({{back, b.belt}, {screenFoot, b.belt}, {roofFront, roof}, {roofBack, roof}},
                       s.width - 2 * kGlassInset);
}

std::shared_ptr<Mesh> Wheel(float radius) {
  shapes::MeshBuilder out;
  out.Add(*shapes::Cylinder(radius, kTyreWidth, kWheelSegments, shapes::Axis::X), Mat4(1.0f), kRubber);
  const float rim = radius * kRimShare, rimWidth = kTyreWidth + 0.01f;
  out.Add(*shapes::Cylinder(rim, rimWidth, kWheelSegments, shapes::Axis::X), Mat4(1.0f), kRim);
  // Two spokes across the rim, so the wheel is seen to turn.
  const auto spoke = shapes::Box(Vec3(rimWidth + 0.01f, 0.07f, 2 * rim));
  out.Add(*spoke, Mat4(1.0f), kBumper);
  out.Add(*spoke, glm::rotate(Mat4(1.0f), kPi / 2, kRight), kBumper);
  return out.Build();
}

std::shared_ptr<Material> Lit(const Color& c, float shininess, float specular) {
  auto m = std::make_shared<Material>(Shader::Lit, c);
  m->shininess = shininess;
  m->SetColor(kSpecColorProperty, Color(specular, specular, specular, 1.0f));
  return m;
}

// Where a lamp's light shows: on the body's face in front of (or behind) the lamp point.
Vec3 LampFace(const Vec3& lamp, float halfLength, bool signal) {
  const float out = sign(lamp.z);
  return {lamp.x + (signal ? sign(lamp.x) * kSignalShift : 0.0f), lamp.y, out * (halfLength + kLampProud)};
}

}  // namespace

TrafficCarLook::TrafficCarLook(const TrafficCarModel& model)
    : model_(model),
      body_(Body(model, StyleOf(model))),
      wheel_(Wheel(model.wheelRadius)),
      trimMaterial_(Lit(kWhite, 0.7f, 0.45f)),
      stopMaterial_(std::make_shared<Material>(Shader::Unlit, kStopGlow)),
      signalMaterial_(std::make_shared<Material>(Shader::Unlit, kSignalGlow)),
      halfLength_(model.length / 2) {
  for (const Color& c : kPaints) paints_.push_back(Lit(c, 0.65f, 0.5f));
}

void TrafficCarLook::Dress(Scene& scene, TrafficDriver& driver) {
  GameObject& root = driver.gameObject();
  if (!trim_) BuildTrim(driver);
  const auto& paint = paints_[random_.Range(0, static_cast<int>(paints_.size()))];
  scene.CreateObject("Body", &root)->AddComponent<MeshRenderer>(body_, paint);
  scene.CreateObject("Trim", &root)->AddComponent<MeshRenderer>(trim_, trimMaterial_);
  for (GameObject* model : {driver.FLMesh, driver.FRMesh, driver.RLMesh, driver.RRMesh})
    if (model) model->AddComponent<MeshRenderer>(wheel_, trimMaterial_);
  for (GameObject* lamp : driver.stopLight)
    lamp->AddComponent<MeshRenderer>(stopLamp_, stopMaterial_)->castShadows = false;
  for (const auto* side : {&driver.LeftLight, &driver.RightLight})
    for (GameObject* lamp : *side) {
      const bool front = lamp->transform().localPosition().z > 0.0f;
      const bool left = lamp->transform().localPosition().x < 0.0f;
      lamp->AddComponent<MeshRenderer>(signalLamps_[front][left], signalMaterial_)->castShadows = false;
    }
}

void TrafficCarLook::BuildTrim(const TrafficDriver& driver) {
  const TrafficCarModel& s = model_;
  const float h = halfLength_;
  shapes::MeshBuilder out;
  out.Add(*Glasshouse(s, StyleOf(s)), Mat4(1.0f), kGlass);
  const auto bumper = shapes::Box(Vec3(s.width + 0.04f, 0.2f, 0.14f));
  for (float end : {-h, h}) out.Add(*bumper, At({0.0f, s.clearance + 0.12f, end}), kBumper);

  const auto stopLens = shapes::Box(Vec3(0.24f, 0.16f, kLensDepth));
  const auto signalLens = shapes::Box(Vec3(0.12f, 0.12f, kLensDepth));
  const auto headlamp = shapes::Box(Vec3(0.34f, 0.13f, kLensDepth));
  for (GameObject* lamp : driver.stopLight) {
    const Vec3 p = lamp->transform().localPosition();
    out.Add(*stopLens, At({p.x, p.y, sign(p.z) * h}), kTailLens);
    // The stop lamp lights over its lens, a little proud of it, seen from its own point.
    stopLamp_ = shapes::Box(Vec3(0.22f, 0.14f, kLensDepth), LampFace(p, h, false) - p);
  }
  for (const auto* side : {&driver.LeftLight, &driver.RightLight})
    for (GameObject* lamp : *side) {
      const Vec3 p = lamp->transform().localPosition();
      const Vec3 face = LampFace(p, h, true);
      out.Add(*signalLens, At({face.x, face.y, sign(p.z) * h}), kSignalLens);
      if (p.z > 0.0f)
        out.Add(*headlamp, At({face.x - sign(p.x) * (kSignalShift + kHeadlampInward), p.y, h}),
                kHeadlampLens);
      signalLamps_[p.z > 0.0f][p.x < 0.0f] = shapes::Box(Vec3(0.12f, 0.12f, kLensDepth), face - p);
    }
  trim_ = out.Build();
}

}  // namespace rv::content
