#include "content/road/Passengers.h"

#include <memory>
#include <string>

#include "content/road/Pedestrian.h"
#include "content/road/RoadPieces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "vehicle/Tags.h"
#include "world/PickUpPoint.h"
#include "world/RoadGenerator.h"
#include "world/TrafficDriver.h"

namespace rv::content {

namespace {

constexpr float kStandBeyondSurface = 0.9f;  // m from the surface's edge to the first row
constexpr int kLimbSegments = 8;

// What sets one pedestrian apart from another. Heights in metres, girth relative to an average build.
struct PedestrianLook {
  const char* name;
  float height;
  float girth;
  Color top, legs, skin, hair;
  bool longCoat;  // the top reaches the knees
  bool backpack;
  bool hat;
  bool waves;  // hails the car with a raised arm
  float swayDegrees, swayPeriod;
};

const Color kShoes{0.08f, 0.07f, 0.07f, 1.0f};
const Color kBag{0.85f, 0.42f, 0.08f, 1.0f};

const PedestrianLook kLooks[] = {
    {"Clerk",
     1.84f,
     1.1f,
     {0.17f, 0.18f, 0.22f, 1.0f},
     {0.15f, 0.16f, 0.2f, 1.0f},
     {0.93f, 0.76f, 0.64f, 1.0f},
     {0.18f, 0.11f, 0.06f, 1.0f},
     false,
     false,
     false,
     false,
     1.2f,
     4.2f},
    {"Woman in a red coat",
     1.66f,
     0.88f,
     {0.78f, 0.1f, 0.12f, 1.0f},
     {0.08f, 0.08f, 0.1f, 1.0f},
     {0.96f, 0.8f, 0.7f, 1.0f},
     {0.45f, 0.17f, 0.07f, 1.0f},
     true,
     false,
     false,
     true,
     2.0f,
     3.0f},
    {"Student",
     1.76f,
     1.0f,
     {0.2f, 0.55f, 0.27f, 1.0f},
     {0.2f, 0.3f, 0.56f, 1.0f},
     {0.72f, 0.52f, 0.38f, 1.0f},
     {0.9f, 0.78f, 0.45f, 1.0f},
     false,
     true,
     false,
     false,
     3.5f,
     2.2f},
    {"Pensioner",
     1.7f,
     1.25f,
     {0.45f, 0.3f, 0.17f, 1.0f},
     {0.78f, 0.72f, 0.58f, 1.0f},
     {0.9f, 0.72f, 0.62f, 1.0f},
     {0.55f, 0.55f, 0.57f, 1.0f},
     false,
     false,
     true,
     false,
     0.8f,
     5.0f},
};

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }

// A box of `size` centred at `center`, added in one colour.
void Block(shapes::MeshBuilder& out, const Vec3& size, const Vec3& center, const Color& tint) {
  out.Add(*shapes::Box(size), At(center), tint);
}

// Proportions of a figure, from its height and girth; the feet stand on y = 0, the face looks to +z.
struct Build {
  float legs, torso, shoulders, head, arm, depth;
  explicit Build(const PedestrianLook& l)
      : legs(0.47f * l.height),
        torso(0.33f * l.height),
        shoulders(0.25f * l.height * l.girth),
        head(0.065f * l.height),
        arm(0.4f * l.height),
        depth(0.15f * l.height * l.girth) {}
  float shoulderY() const { return legs + torso; }
};

// Everything but the hailing arm, which moves on its own.
std::shared_ptr<Mesh> FigureMesh(const PedestrianLook& l, const Build& b, bool withRightArm) {
  shapes::MeshBuilder out;
  const float legWidth = 0.28f * b.shoulders;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.27f * b.shoulders;
    Block(out, Vec3(legWidth, b.legs, legWidth * 1.1f), Vec3(x, b.legs / 2, 0.0f), l.legs);
    Block(out, Vec3(legWidth * 1.05f, 0.07f, legWidth * 1.9f), Vec3(x, 0.035f, 0.05f), kShoes);
  }
  const float coatDrop = l.longCoat ? 0.55f * b.legs : 0.08f * b.legs;
  const float topHeight = b.torso + coatDrop;
  Block(out, Vec3(b.shoulders, topHeight, b.depth), Vec3(0.0f, b.shoulderY() - topHeight / 2, 0.0f), l.top);
  const float armWidth = 0.22f * b.shoulders;
  const float armX = b.shoulders / 2 + armWidth / 2;
  for (float side : {-1.0f, 1.0f}) {
    if (side > 0.0f && !withRightArm) continue;
    Block(out, Vec3(armWidth, b.arm, armWidth), Vec3(side * armX, b.shoulderY() - b.arm / 2, 0.0f), l.top);
    out.Add(*shapes::Sphere(armWidth * 0.55f, kLimbSegments, kLimbSegments / 2),
            At(Vec3(side * armX, b.shoulderY() - b.arm, 0.0f)), l.skin);
  }
  const float neck = 0.35f * b.head;
  const float headY = b.shoulderY() + neck + b.head;
  out.Add(*shapes::Cylinder(0.45f * b.head, neck * 2.0f, kLimbSegments),
          At(Vec3(0.0f, b.shoulderY() + neck / 2, 0.0f)), l.skin);
  out.Add(*shapes::Sphere(b.head, kLimbSegments * 2, kLimbSegments), At(Vec3(0.0f, headY, 0.0f)), l.skin);
  if (l.hat) {
    out.Add(*shapes::Cylinder(1.45f * b.head, 0.03f, kLimbSegments * 2),
            At(Vec3(0.0f, headY + 0.55f * b.head, 0.0f)), l.hair);
    out.Add(*shapes::Cylinder(0.95f * b.head, 0.6f * b.head, kLimbSegments * 2),
            At(Vec3(0.0f, headY + 0.85f * b.head, 0.0f)), l.hair);
  } else {
    // Hair over the crown and down the back of the head.
    out.Add(*shapes::Sphere(1.06f * b.head, kLimbSegments * 2, kLimbSegments),
            glm::scale(At(Vec3(0.0f, headY + 0.12f * b.head, -0.12f * b.head)), Vec3(1.0f, 0.95f, 1.0f)),
            l.hair);
  }
  if (l.backpack)
    Block(out, Vec3(0.8f * b.shoulders, 0.75f * b.torso, 0.6f * b.depth),
          Vec3(0.0f, b.shoulderY() - 0.45f * b.torso, -0.75f * b.depth), kBag);
  return out.Build();
}

// The hailing arm hangs from its shoulder pivot; turning the pivot raises it.
std::shared_ptr<Mesh> ArmMesh(const PedestrianLook& l, const Build& b) {
  shapes::MeshBuilder out;
  const float armWidth = 0.22f * b.shoulders;
  Block(out, Vec3(armWidth, b.arm, armWidth), Vec3(0.0f, -b.arm / 2, 0.0f), l.top);
  out.Add(*shapes::Sphere(armWidth * 0.55f, kLimbSegments, kLimbSegments / 2), At(Vec3(0.0f, -b.arm, 0.0f)),
          l.skin);
  return out.Build();
}

std::shared_ptr<Material> PeopleMaterial() {
  static const auto material = std::make_shared<Material>(Shader::Lit, kWhite);
  return material;
}

void Draw(GameObject* o, const std::shared_ptr<Mesh>& mesh) {
  o->AddComponent<MeshRenderer>(mesh, PeopleMaterial());
}

Template Figure(const PedestrianLook& look, const Vec3& stand) {
  const Build build(look);
  auto body = FigureMesh(look, build, !look.waves);
  auto arm = look.waves ? ArmMesh(look, build) : nullptr;
  return {look.name, kUntagged, [look, build, stand, body, arm](Scene& s) {
            GameObject* root = s.CreateObject(look.name);
            auto* person = root->AddComponent<Pedestrian>();
            person->stand = stand;
            person->swayDegrees = look.swayDegrees;
            person->swayPeriod = look.swayPeriod;
            GameObject* figure = s.CreateObject("Body", root);
            Draw(figure, body);
            person->body = figure;
            if (arm) {
              GameObject* shoulder = s.CreateObject("WaveArm", figure);
              shoulder->transform().SetLocalPosition(
                  Vec3(build.shoulders / 2 + 0.11f * build.shoulders, build.shoulderY(), 0.0f));
              Draw(shoulder, arm);
              person->waveArm = shoulder;
            }
            return root;
          }};
}

// Where the group's first row stands, beside the middle of the zone.
Vec3 Stand(int lanes) {
  return Vec3(RoadBorderOffset(lanes) + road::kVerge + kStandBeyondSurface, 0.0f, kPickUpZoneAhead);
}

// A post with a yellow taxi plate at the front end of the group.
std::shared_ptr<Mesh> SignMesh() {
  constexpr float kPostHeight = 2.4f, kPlate = 0.5f;
  shapes::MeshBuilder out;
  out.Add(*shapes::Cylinder(0.04f, kPostHeight, kLimbSegments), At(Vec3(0.0f, kPostHeight / 2, 0.0f)),
          {0.55f, 0.56f, 0.58f, 1.0f});
  out.Add(*shapes::Box(Vec3(0.04f, kPlate, kPlate)), At(Vec3(0.0f, kPostHeight - kPlate / 2, 0.0f)),
          {0.98f, 0.8f, 0.08f, 1.0f});
  for (int k = 0; k < 3; ++k)  // a chequered band across the plate
    out.Add(*shapes::Box(Vec3(0.05f, 0.08f, 0.1f)),
            At(Vec3(0.0f, kPostHeight - kPlate / 2, (static_cast<float>(k) - 1.0f) * 0.17f)),
            {0.05f, 0.05f, 0.05f, 1.0f});
  return out.Build();
}

constexpr float kSignAlong = -2.4f;  // m along the road from the group's middle

// A marker over the group that shows from afar where the passengers wait: an arrow pointing down
// at them, lit by itself so it shows in fog and shade alike, its face towards both ends of the road.
constexpr float kMarkerTip = 2.4f;     // m above the road, over the tallest head
constexpr float kMarkerHead = 0.5f;    // m, the head's height, and its width is twice that
constexpr float kMarkerShaft = 0.6f;   // m, the shaft's length
constexpr float kMarkerWidth = 0.35f;  // m across the shaft
constexpr float kMarkerDepth = 0.12f;  // m
const Color kMarkerColor{0.35f, 1.0f, 0.2f, 1.0f};

std::shared_ptr<Mesh> MarkerMesh() {
  shapes::MeshBuilder out;
  // The outline lies in the side plane; turned a quarter round, it faces along the road.
  const Mat4 facing = glm::rotate(Mat4(1.0f), glm::radians(90.0f), kUp);
  out.Add(
      *shapes::Prism({{-kMarkerHead, kMarkerHead}, {kMarkerHead, kMarkerHead}, {0.0f, 0.0f}}, kMarkerDepth),
      At(Vec3(0.0f, kMarkerTip, 0.0f)) * facing);
  out.Add(*shapes::Box(Vec3(kMarkerWidth, kMarkerShaft, kMarkerDepth)),
          At(Vec3(0.0f, kMarkerTip + kMarkerHead + kMarkerShaft / 2, 0.0f)));
  return out.Build();
}

std::shared_ptr<Material> MarkerMaterial() {
  static const auto material = std::make_shared<Material>(Shader::Unlit, kMarkerColor);
  return material;
}

}  // namespace

std::vector<Template> PedestrianFigures(int lanes) {
  std::vector<Template> out;
  for (const PedestrianLook& look : kLooks) out.push_back(Figure(look, Stand(lanes)));
  return out;
}

Template PickUpPointTemplate(int lanes) {
  auto figures = std::make_shared<const std::vector<Template>>(PedestrianFigures(lanes));
  auto sign = SignMesh();
  auto marker = MarkerMesh();
  const float width = 2.0f * RoadBorderOffset(lanes);
  return {"PickUp", kPassengerTag, [figures, sign, marker, width, lanes](Scene& s) {
            GameObject* point = s.CreateObject("PickUp");
            point->tag = kPassengerTag;
            // The triggers' layer: the traffic's rays look through it, and the lane zones of cars
            // passing by do not take it for a car beside them.
            point->layer = kLaneTriggerLayer;
            auto* zone = point->AddComponent<BoxCollider>();
            zone->Set(Vec3(0.0f, kPickUpZoneHeight / 2, kPickUpZoneAhead),
                      Vec3(width, kPickUpZoneHeight, kPickUpZoneLength));
            zone->SetTrigger(true);
            point->AddComponent<PickUpPoint>()->pedestrianTemplates = *figures;
            GameObject* post = s.CreateObject("TaxiSign", point);
            post->transform().SetLocalPosition(Stand(lanes) + Vec3(-Pedestrian::kRowDepth, 0.0f, kSignAlong));
            Draw(post, sign);
            GameObject* over = s.CreateObject("Marker", point);
            over->transform().SetLocalPosition(Stand(lanes));
            over->AddComponent<MeshRenderer>(marker, MarkerMaterial())->castShadows = false;
            return point;
          }};
}

void AddPassengers(RoadGenerator& roadGenerator) {
  const Template point = PickUpPointTemplate(roadGenerator.laneCount);
  for (size_t i = 1; i < roadGenerator.ElementRoad.size(); ++i) {
    Template& piece = roadGenerator.ElementRoad[i];
    if (piece.tag != kRoadStraightTag) continue;
    piece.build = [build = piece.build, point](Scene& s) {
      GameObject* root = build(s);
      point.build(s)->transform().SetParent(&root->transform(), false);
      return root;
    };
  }
}

}  // namespace rv::content
