#include "content/cars/CarBody.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/cars/CarVisuals.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"

namespace rv::content {

namespace {

using shapes::Box;
using shapes::MeshBuilder;

// A silhouette family: heights as shares of the car's height, places along the car as shares of
// half its length (+1 the nose, -1 the tail).
struct Profile {
  BodyStyle style;
  float noseTop;     // bonnet height at the nose
  float belt;        // waist line, where the glass begins
  float tailTop;     // boot or hatch height at the tail
  float sill;        // underside between the arches
  float screenBase;  // foot of the windscreen
  float roofFront;   // top of the windscreen
  float roofRear;    // top of the rear glass
  float rearBase;    // foot of the rear glass
  float roofWidth;   // roof half width as a share of the body's, the glasshouse leaning in
  bool bPillar;      // four doors
};

constexpr Profile kProfiles[] = {
    {BodyStyle::Hatch, 0.50f, 0.62f, 0.64f, 0.20f, 0.40f, 0.06f, -0.80f, -0.97f, 0.84f, true},
    {BodyStyle::Saloon, 0.47f, 0.63f, 0.66f, 0.21f, 0.40f, 0.10f, -0.42f, -0.68f, 0.80f, true},
    {BodyStyle::Suv, 0.55f, 0.60f, 0.62f, 0.26f, 0.52f, 0.30f, -0.88f, -0.97f, 0.88f, true},
    {BodyStyle::Coupe, 0.42f, 0.62f, 0.64f, 0.21f, 0.32f, -0.05f, -0.35f, -0.82f, 0.78f, false},
    {BodyStyle::Sport, 0.36f, 0.57f, 0.62f, 0.20f, 0.28f, -0.08f, -0.38f, -0.84f, 0.74f, false},
};

const Profile& ProfileOf(BodyStyle style) {
  for (const Profile& p : kProfiles)
    if (p.style == style) return p;
  return kProfiles[0];
}

constexpr int kStations = 64;             // cross-sections along the body
constexpr float kEndTaper = 0.8f;         // share of half the length from which the plan view rounds in
constexpr float kEndNarrowing = 0.12f;    // share of the width lost at the very ends
constexpr float kArchClearance = 0.07f;   // m between the tyre and its arch
constexpr float kBumperLift = 0.04f;      // m the underside rises under the bumpers
constexpr float kBumperZone = 0.92f;      // share of half the length beyond which the bumpers are
constexpr float kRoofThickness = 0.035f;  // m
constexpr float kPillar = 0.06f;          // m, section of the pillars
constexpr float kGlassInset = 0.94f;      // glasshouse foot half width, as a share of the body's

// Right half of a rounded body section from the bottom middle to the top middle, as shares of the
// half width and of the section's height; the left half mirrors it.
constexpr Vec2 kBodySection[] = {{0.0f, 0.0f},   {0.88f, 0.0f}, {1.0f, 0.3f}, {1.0f, 0.75f},
                                 {0.96f, 0.92f}, {0.86f, 1.0f}, {0.0f, 1.0f}};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Smooth 0..1 between edge0 and edge1.
float Ease(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

struct Section {
  float z;       // m
  float bottom;  // m
  float top;     // m
  float half;    // m, half width
};

// One closed ring per section, joined to the next; both ends closed by fans. Each face is turned
// to look away from the body's axis, so the outline may be given either way round.
std::shared_ptr<Mesh> Loft(const std::vector<Section>& sections, const std::vector<Vec2>& halfShape) {
  std::vector<Vec2> ring(halfShape.begin(), halfShape.end());
  for (int i = static_cast<int>(halfShape.size()) - 2; i > 0; --i)
    ring.push_back({-halfShape[i].x, halfShape[i].y});
  const uint32_t n = static_cast<uint32_t>(ring.size());
  std::vector<Vec3> v;
  std::vector<Vec3> axis;  // per vertex: the point on the body's axis it looks away from
  for (const Section& s : sections)
    for (const Vec2& p : ring) {
      v.emplace_back(p.x * s.half, Lerp(s.bottom, s.top, p.y), s.z);
      axis.emplace_back(0.0f, (s.bottom + s.top) * 0.5f, s.z);
    }
  std::vector<uint32_t> tri;
  auto face = [&](uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    const Vec3 normal = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(normal, outward) < 0.0f) std::swap(b, c);
    tri.insert(tri.end(), {a, b, c});
  };
  for (uint32_t s = 0; s + 1 < sections.size(); ++s)
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t a = s * n + i, b = s * n + (i + 1) % n, c = a + n, d = b + n;
      const Vec3 out = (v[a] + v[d]) * 0.5f - (axis[a] + axis[d]) * 0.5f;
      face(a, b, d, out);
      face(a, d, c, out);
    }
  for (uint32_t end : {0u, static_cast<uint32_t>(sections.size() - 1)}) {
    const Vec3 out(
        0.0f, 0.0f,
        end == 0 ? sections.front().z - sections.back().z : sections.back().z - sections.front().z);
    const uint32_t first = end * n;
    for (uint32_t i = 1; i + 1 < n; ++i) face(first, first + i, first + i + 1, out);
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(tri));
  mesh->RecalculateNormals();
  return mesh;
}

// Height of the sills at `z` (m), with the arch over each axle cut out.
float Underside(const CarLook& look, const Profile& p, float share, float z) {
  float bottom = p.sill * look.height;
  if (std::fabs(share) > kBumperZone) bottom += kBumperLift;
  const float arch = look.wheelRadius + kArchClearance;
  for (float axle : {look.halfWheelbase, -look.halfWheelbase}) {
    const float dz = z - axle;
    if (std::fabs(dz) < arch) bottom = std::max(bottom, look.wheelRadius + std::sqrt(arch * arch - dz * dz));
  }
  return bottom;
}

// The painted body's top line: bonnet rising to the waist, the waist, the boot falling to the tail.
float WaistLine(const Profile& p, float share) {
  if (share > p.screenBase) return Lerp(p.belt, p.noseTop, Ease(p.screenBase, 1.0f, share));
  if (share < p.rearBase) return Lerp(p.belt, p.tailTop, Ease(p.rearBase, -1.0f, share));
  return p.belt;
}

float PlanHalfWidth(const CarLook& look, float share) {
  const float over = std::max(0.0f, (std::fabs(share) - kEndTaper) / (1.0f - kEndTaper));
  return look.width * 0.5f * (1.0f - kEndNarrowing * over * over);
}

// The glasshouse's top line: windscreen, roof, rear glass; at the waist outside them.
float RoofLine(const Profile& p, float share) {
  if (share > p.roofFront) return Lerp(1.0f, p.belt, (share - p.roofFront) / (p.screenBase - p.roofFront));
  if (share < p.roofRear) return Lerp(1.0f, p.belt, (p.roofRear - share) / (p.roofRear - p.rearBase));
  return 1.0f;
}

std::shared_ptr<Mesh> LowerBody(const CarLook& look, const Profile& p) {
  const float halfLength = look.length * 0.5f;
  std::vector<Section> sections;
  for (int i = 0; i < kStations; ++i) {
    const float share = -1.0f + 2.0f * static_cast<float>(i) / (kStations - 1);
    const float z = share * halfLength;
    const float top = WaistLine(p, share) * look.height;
    sections.push_back(
        {z, std::min(Underside(look, p, share, z), top - kPillar), top, PlanHalfWidth(look, share)});
  }
  return Loft(sections, {std::begin(kBodySection), std::end(kBodySection)});
}

// The corners of the glasshouse on the right side, where the pillars run.
struct GlassCorners {
  Vec3 screenFoot, roofFront, roofRear, rearFoot;
};

GlassCorners CornersOf(const CarLook& look, const Profile& p) {
  const float halfLength = look.length * 0.5f, w = look.width * 0.5f;
  const float foot = kGlassInset * w, roof = p.roofWidth * w;
  return {{foot, p.belt * look.height, p.screenBase * halfLength},
          {roof, look.height, p.roofFront * halfLength},
          {roof, look.height, p.roofRear * halfLength},
          {foot, p.belt * look.height, p.rearBase * halfLength}};
}

}  // namespace

std::shared_ptr<Mesh> BodyShell(const CarLook& look) {
  const Profile& p = ProfileOf(look.style);
  MeshBuilder b;
  b.Add(*LowerBody(look, p));
  const GlassCorners c = CornersOf(look, p);
  b.Add(*Box(Vec3(c.roofFront.x * 2.0f + kPillar, kRoofThickness, c.roofFront.z - c.roofRear.z + kPillar),
             Vec3(0.0f, look.height + kRoofThickness * 0.5f, (c.roofFront.z + c.roofRear.z) * 0.5f)));
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 m(side, 1.0f, 1.0f);
    Bar(b, c.screenFoot * m, c.roofFront * m, kPillar);  // A pillar
    Bar(b, c.roofRear * m, c.rearFoot * m, kPillar);     // C pillar
    Bar(b, c.roofFront * m, c.roofRear * m, kPillar);    // roof rail
    if (p.bPillar) {
      const float z = (c.roofFront.z + c.rearFoot.z) * 0.5f;
      Bar(b, Vec3(side * c.screenFoot.x, c.screenFoot.y, z), Vec3(side * c.roofFront.x, look.height, z),
          kPillar);
    }
  }
  return b.Build();
}

std::shared_ptr<Mesh> GlassHouse(const CarLook& look) {
  const Profile& p = ProfileOf(look.style);
  const float halfLength = look.length * 0.5f, w = look.width * 0.5f;
  std::vector<Section> sections;
  // The glass starts a little below the waist so that no gap shows where the two meet.
  constexpr float kOverlap = 0.02f;  // m
  for (int i = 0; i < kStations; ++i) {
    const float share = Lerp(p.rearBase, p.screenBase, static_cast<float>(i) / (kStations - 1));
    sections.push_back(
        {share * halfLength, p.belt * look.height - kOverlap, RoofLine(p, share) * look.height, w});
  }
  return Loft(sections, {{0.0f, 0.0f}, {kGlassInset, 0.0f}, {p.roofWidth, 1.0f}, {0.0f, 1.0f}});
}

std::shared_ptr<Mesh> BodyTrim(const CarLook& look) {
  const Profile& p = ProfileOf(look.style);
  const float halfLength = look.length * 0.5f, w = look.width * 0.5f, h = look.height;
  const Color black{0.05f, 0.05f, 0.05f, 1.0f};
  const Color headlamp{0.92f, 0.92f, 0.86f, 1.0f};
  const Color lampHousing{0.3f, 0.03f, 0.03f, 1.0f};
  const Color plate{0.9f, 0.9f, 0.85f, 1.0f};
  const Color floor{0.03f, 0.03f, 0.03f, 1.0f};
  const float bumperY = p.sill * h + kBumperLift + 0.08f;
  MeshBuilder b;
  for (float end : {1.0f, -1.0f})
    b.Add(*Box(Vec3(look.width * 0.94f, 0.16f, 0.14f)), At(Vec3(0.0f, bumperY, end * (halfLength - 0.04f))),
          black);
  b.Add(*Box(Vec3(w * 0.7f, 0.1f, 0.06f)), At(Vec3(0.0f, p.noseTop * h - 0.12f, halfLength - 0.02f)),
        black);  // grille
  b.Add(*Box(Vec3(0.5f, 0.11f, 0.02f)), At(Vec3(0.0f, bumperY + 0.02f, -halfLength - 0.035f)), plate);
  // The floor pan: dark behind the arches, under the whole body.
  b.Add(*Box(Vec3(look.halfTrack * 1.4f, 0.1f, look.length * 0.86f)),
        At(Vec3(0.0f, p.sill * h + 0.05f, 0.0f)), floor);
  for (float side : {-1.0f, 1.0f}) {
    b.Add(*Box(Vec3(w * 0.5f, 0.09f, 0.16f)),
          At(Vec3(side * w * 0.6f, p.noseTop * h - 0.05f, halfLength - 0.1f)), headlamp);
    b.Add(*Box(Vec3(w * 0.6f, 0.14f, 0.06f)),
          At(Vec3(side * w * 0.66f, p.tailTop * h - 0.08f, -halfLength + 0.01f)), lampHousing);
    const Vec3 mirror(side * (w + 0.07f), p.belt * h + 0.07f, p.screenBase * halfLength - 0.12f);
    b.Add(*Box(Vec3(0.13f, 0.09f, 0.16f)), At(mirror), black);
    Bar(b, mirror - Vec3(side * 0.06f, 0.0f, 0.0f), Vec3(side * w * 0.95f, p.belt * h + 0.03f, mirror.z),
        0.03f, black);
  }
  return b.Build();
}

}  // namespace rv::content
