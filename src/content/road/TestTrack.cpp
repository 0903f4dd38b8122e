#include "content/road/TestTrack.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/cars/CarVisuals.h"
#include "content/cars/PlayerCar.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "play/GraphicsSettings.h"
#include "vehicle/Tags.h"

namespace rv::content {

namespace {

constexpr float kHalfWidth = 150.0f;  // m: a long run at full throttle wanders off the middle line on its own
constexpr float kBehindStart = 200.0f;                     // m of ground behind the car
constexpr float kLength = kTestTrackAhead + kBehindStart;  // m
constexpr float kCell = 20.0f;  // m; the strip is a grid of cells rather than two vast triangles

// What is drawn: a four-lane asphalt strip with markings on a wide lawn, marker posts and trees.
constexpr float kRoadWidth = 14.0f;      // m
constexpr float kMarkingRepeat = 12.0f;  // m: one dash and its gap
constexpr float kLawnWidth = 600.0f;     // m
constexpr float kLawnTile = 6.0f;        // m per grass texture
constexpr float kLawnDrop = 0.03f;       // m below the asphalt, so the two never fight
constexpr float kChunk = 200.0f;         // m of scenery per mesh, so the camera can skip what is out of view
constexpr float kPostSpacing = 25.0f;    // m
constexpr float kPostOffset = 8.0f;      // m from the middle
constexpr float kTreeSpacing = 14.0f;    // m, on average
constexpr float kTreeNear = 14.0f;       // m from the middle
constexpr float kTreeFar = 60.0f;        // m
constexpr uint32_t kScenerySeed = 7;

// Rows of two vertices across the strip, one row every cell along it.
MeshCollider* Ground(Scene& s) {
  const int rows = static_cast<int>(kLength / kCell) + 1;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  for (int r = 0; r < rows; ++r) {
    const float z = -kBehindStart + static_cast<float>(r) * kCell;
    vertices.emplace_back(-kHalfWidth, 0.0f, z);
    vertices.emplace_back(kHalfWidth, 0.0f, z);
  }
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r) {
    const uint32_t left = 2 * r, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
    // Wound so that (b - a) x (c - a) points up.
    indices.insert(indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
  }
  auto* mesh = s.CreateObject("Ground")->AddComponent<MeshCollider>();
  mesh->SetMesh(std::move(vertices), std::move(indices));
  return mesh;
}

// A little hash noise for asphalt grain and grass, the same on every run.
float Grain(int x, int y) {
  const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
  return static_cast<float>((h * 2654435761u) >> 24) / 255.0f;
}

// Across the road (u) four lanes: solid edge lines, dashed lane lines, a solid double line in the middle.
std::shared_ptr<Texture2D> RoadTexture() {
  constexpr int kWidth = 256, kHeight = 128;
  auto t = std::make_shared<Texture2D>(kWidth, kHeight);
  t->Generate([](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kWidth;
    const float v = (static_cast<float>(y) + 0.5f) / kHeight;
    auto line = [u](float at, float halfWidth) { return std::fabs(u - at) < halfWidth; };
    const bool dash = v < 0.25f;
    const bool paint = line(0.035f, 0.006f) || line(0.965f, 0.006f) || line(0.49f, 0.005f) ||
                       line(0.51f, 0.005f) || (dash && (line(0.26f, 0.005f) || line(0.74f, 0.005f)));
    if (paint) return Color(0.92f, 0.92f, 0.9f, 1.0f);
    const float g = 0.3f + 0.06f * Grain(x, y);
    return Color(g, g, g * 1.02f, 1.0f);
  });
  return t;
}

std::shared_ptr<Texture2D> GrassTexture() {
  constexpr int kSize = 64;
  auto t = std::make_shared<Texture2D>(kSize, kSize);
  t->Generate([](int x, int y) {
    const float g = Grain(x, y);
    return Color(0.22f + 0.08f * g, 0.42f + 0.12f * g, 0.16f + 0.05f * g, 1.0f);
  });
  return t;
}

void Surface(Scene& s, const char* name, float width, float y, std::shared_ptr<Texture2D> texture,
             const Vec2& repeat) {
  constexpr int kCellsAlong = 100;  // keeps the vertex fog and light close to the pixel's
  auto material = std::make_shared<Material>(Shader::Lit, kWhite);
  material->shininess = 0.05f;
  material->SetColor(kSpecColorProperty, Color(0.05f, 0.05f, 0.05f, 1.0f));
  material->SetTexture(kMainTexProperty, std::move(texture));
  material->mainTextureScale = repeat;
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(Vec3(0.0f, y, kLength * 0.5f - kBehindStart));
  auto* r = o->AddComponent<MeshRenderer>(shapes::Plane(width, kLength, 1, kCellsAlong), material);
  r->castShadows = false;
}

void Tree(shapes::MeshBuilder& b, const Vec3& at, float size) {
  b.Add(*shapes::Cylinder(0.15f * size, 2.0f * size, 8),
        glm::translate(Mat4(1.0f), at + Vec3(0.0f, size, 0.0f)), Color(0.35f, 0.24f, 0.14f, 1.0f));
  b.Add(*shapes::Sphere(1.3f * size, 8, 6), glm::translate(Mat4(1.0f), at + Vec3(0.0f, 2.6f * size, 0.0f)),
        Color(0.15f, 0.38f + 0.1f * size * 0.3f, 0.12f, 1.0f));
}

void Post(shapes::MeshBuilder& b, const Vec3& at) {
  b.Add(*shapes::Box(Vec3(0.12f, 1.0f, 0.12f), at + Vec3(0.0f, 0.5f, 0.0f)), Mat4(1.0f),
        Color(0.92f, 0.92f, 0.9f, 1.0f));
  b.Add(*shapes::Box(Vec3(0.13f, 0.15f, 0.13f), at + Vec3(0.0f, 0.85f, 0.0f)), Mat4(1.0f),
        Color(0.05f, 0.05f, 0.05f, 1.0f));
}

// Posts along both edges and trees further out, in chunks along the track.
void Scenery(Scene& s) {
  Random random(kScenerySeed);
  auto material = std::make_shared<Material>(Shader::Lit, kWhite);
  material->shininess = 0.1f;
  for (float start = -kBehindStart; start < kLength - kBehindStart; start += kChunk) {
    shapes::MeshBuilder b;
    for (float z = start; z < start + kChunk; z += kPostSpacing)
      for (float side : {-1.0f, 1.0f}) Post(b, Vec3(side * kPostOffset, 0.0f, z));
    for (float z = start; z < start + kChunk; z += kTreeSpacing * random.Range(0.5f, 1.5f)) {
      const float side = random.Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
      Tree(b, Vec3(side * random.Range(kTreeNear, kTreeFar), 0.0f, z), random.Range(0.8f, 1.6f));
    }
    s.CreateObject("Scenery")->AddComponent<MeshRenderer>(b.Build(), material);
  }
}

// The car the player chose, so that every catalogue car can be measured here ("select" as the
// levels read it; one out of the catalogue drives car 0).
Template SelectedCar(const Store& store) {
  const std::vector<CatalogueCar>& cars = Catalogue();
  const int select = keys::Read(store, keys::kSelect);
  if (select < 0 || select >= static_cast<int>(cars.size())) {
    log::Warning("stored \"" + std::string(keys::kSelect.name) + "\" " + std::to_string(select) +
                 " is not a catalogue car; car 0 is driven instead");
    return PlayerCar(cars[0]);
  }
  return PlayerCar(cars[static_cast<size_t>(select)]);
}

void SunAndSky(Scene& s) {
  GameObject* sun = s.CreateObject("Sun");
  sun->tag = kSunTag;
  sun->transform().SetRotation(Euler(48.0f, 25.0f, 0.0f));  // high, behind a car heading along +z
  auto* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::Soft;
  auto* sky = s.CreateObject("Sky")->AddComponent<RenderSettings>();
  sky->fog = true;
  sky->fogStart = 150.0f;
  sky->fogEnd = 900.0f;
}

}  // namespace

void BuildTestTrack(Scene& scene) {
  scene.CreateObject("Grafony")->AddComponent<GraphicsSettings>();
  Ground(scene);
  Surface(scene, "Lawn", kLawnWidth, -kLawnDrop, GrassTexture(),
          Vec2(kLawnWidth / kLawnTile, kLength / kLawnTile));
  Surface(scene, "Asphalt", kRoadWidth, 0.0f, RoadTexture(), Vec2(1.0f, kLength / kMarkingRepeat));
  Scenery(scene);
  SunAndSky(scene);
  MakeSkidmarks(scene);
  scene.Instantiate(SelectedCar(scene.engine().store()), Vec3(0.0f), kIdentity);
}

}  // namespace rv::content
