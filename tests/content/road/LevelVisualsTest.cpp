// The level's visuals: the road's picture is the surface the wheels ride on, the markings and kerbs
// lie on it, the pieces and cars share their meshes and materials, the traffic's lamps show outside
// the body, and the stored graphics settings reach the engine when a level starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/cars/TrafficCars.h"
#include "content/road/LevelLook.h"
#include "content/road/Levels.h"
#include "content/road/RoadPieces.h"
#include "persistence/Keys.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"
#include "vehicle/Wheel.h"
#include "world/TrafficDriver.h"

namespace rv::content {
namespace {

using test::HeadlessGame;

const RoadPieceKind kAllKinds[] = {RoadPieceKind::Straight, RoadPieceKind::TurnRight, RoadPieceKind::TurnLeft,
                                   RoadPieceKind::Up, RoadPieceKind::Down};
const int kLaneCounts[] = {2, 4, 6};
constexpr float kProbeHeight = 0.5f;  // m above a painted vertex where the downward ray starts
// What must stand on the asphalt, how deep it may reach into it and how high above it (m): paint
// lies flat on it; the posts stand a little into it, so no gap shows under them on a slope; the
// rails' tops are the highest.
struct OnSurface {
  const char* part;
  float maxBelow, maxAbove;
};
const OnSurface kOnSurface[] = {{"Markings", 0.001f, 0.05f}, {"Roadside", 0.05f, 0.85f}};

// A scene with a summer look and nothing else, for pieces and cars built into it.
LevelLook* LoadLook(HeadlessGame& game) {
  LevelLook* look = nullptr;
  game.Load([&](Scene& s) {
    s.CreateObject("Sun")->tag = kSunTag;
    look = s.CreateObject("Look")->AddComponent<LevelLook>();
    look->Set(Season::Summer);
  });
  return look;
}

MeshRenderer* RendererNamed(GameObject& parent, const std::string& name) {
  for (int i = 0; i < parent.transform().childCount(); ++i) {
    GameObject& child = parent.transform().GetChild(i)->gameObject();
    if (child.name == name) return child.GetComponent<MeshRenderer>();
  }
  return nullptr;
}

TEST(RoadVisuals, AsphaltIsTheColliderSurfaceAndPaintLiesOnIt) {
  for (RoadPieceKind kind : kAllKinds)
    for (int lanes : kLaneCounts) {
      SCOPED_TRACE(std::string(RoadPieceTag(kind)) + " with " + std::to_string(lanes) + " lanes");
      HeadlessGame game;
      LoadLook(game);
      // Somewhere off the origin and turned, so the check covers the placement too.
      GameObject* piece = game.scene().Instantiate(RoadPiece(kind, lanes), Vec3(12.0f, 3.0f, -40.0f),
                                                   Euler(0.0f, 35.0f, 0.0f));
      game.Run(1);
      GameObject& surface = piece->transform().GetChild(0)->gameObject();
      const auto* asphalt = surface.GetComponent<MeshRenderer>();
      const auto* collider = surface.GetComponent<MeshCollider>();
      ASSERT_NE(asphalt, nullptr);
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(asphalt->mesh->vertices(), collider->vertices());
      EXPECT_EQ(asphalt->mesh->triangles(), collider->indices());

      // Every painted vertex and every kerb and rail vertex stands on the asphalt, within its height.
      for (const auto& [part, maxBelow, maxAbove] : kOnSurface) {
        const MeshRenderer* r = RendererNamed(surface, part);
        ASSERT_NE(r, nullptr) << part;
        const Mat4 toWorld = r->transform().localToWorldMatrix();
        int missed = 0, below = 0, above = 0;
        for (const Vec3& v : r->mesh->vertices()) {
          const Vec3 p(toWorld * Vec4(v, 1.0f));
          RaycastHit hit;
          const float reach = kProbeHeight + maxAbove + 1.0f;
          if (!game.scene().physics().Raycast(p + kProbeHeight * kUp, -kUp, hit, reach,
                                              LayerBit(road::kSurfaceLayer)))
            ++missed;
          else if (hit.distance < kProbeHeight - maxBelow)
            ++below;
          else if (hit.distance > kProbeHeight + maxAbove)
            ++above;
        }
        EXPECT_EQ(missed, 0) << part << " vertices beyond the asphalt";
        EXPECT_EQ(below, 0) << part << " vertices under the asphalt";
        EXPECT_EQ(above, 0) << part << " vertices floating above the asphalt";
      }
    }
}

TEST(RoadVisuals, PiecesShareMeshesPerTemplateAndMaterialsPerLevel) {
  HeadlessGame game;
  LevelLook* look = LoadLook(game);
  const std::vector<Template> elements = LevelRoadElements(4);
  std::set<const Mesh*> firstMeshes;
  std::set<const Material*> materials;
  // Two copies of every element: the second copy brings no mesh or material of its own.
  for (int copy = 0; copy < 2; ++copy)
    for (size_t e = 0; e < elements.size(); ++e) {
      GameObject* piece = game.scene().Instantiate(elements[e], Vec3(0.0f, 0.0f, 100.0f * e), kIdentity);
      std::set<const Mesh*> meshes;
      std::vector<MeshRenderer*> renderers;
      for (const auto& o : game.scene().objects())
        if (o->transform().IsChildOf(piece->transform()))
          if (auto* r = o->GetComponent<MeshRenderer>()) renderers.push_back(r);
      ASSERT_FALSE(renderers.empty());
      for (MeshRenderer* r : renderers) {
        materials.insert(r->material.get());
        if (copy == 0)
          EXPECT_TRUE(firstMeshes.insert(r->mesh.get()).second) << "pieces of different kinds share no mesh";
        else
          EXPECT_EQ(firstMeshes.count(r->mesh.get()), 1u) << "a copy draws its template's meshes";
      }
    }
  const RoadMaterials& m = look->materials();
  const std::set<const Material*> levelMaterials{m.asphalt.get(), m.marking.get(), m.roadside.get(),
                                                 m.ground.get(),  m.fir.get(),     m.crown.get(),
                                                 m.trunk.get(),   m.hill.get()};
  EXPECT_EQ(materials, levelMaterials);
}

TEST(TrafficVisuals, CarsShareTheirMeshesAndPaintsAndTheirLampsShowOutsideTheBody) {
  constexpr int kCopies = 16;
  constexpr float kRoom = 20.0f;  // m between the copies
  for (const TrafficCarModel* model : {&kHatchback, &kSaloon, &kVan}) {
    SCOPED_TRACE(model->name);
    HeadlessGame game;
    LoadLook(game);
    const Template car = TrafficCar(*model);
    std::set<const Mesh*> bodies;
    std::set<const Material*> paints;
    for (int i = 0; i < kCopies; ++i) {
      GameObject* root = game.scene().Instantiate(car, Vec3(kRoom * i, 0.0f, 0.0f), kIdentity);
      const MeshRenderer* body = RendererNamed(*root, "Body");
      ASSERT_NE(body, nullptr);
      bodies.insert(body->mesh.get());
      paints.insert(body->material.get());
      EXPECT_NEAR(body->mesh->bounds().size().z, model->length, 0.05f);
      EXPECT_NEAR(body->mesh->bounds().size().x, model->width, 0.05f);
      EXPECT_NEAR(body->mesh->bounds().max.y, model->height, 0.01f);

      const auto* driver = root->GetComponent<TrafficDriver>();
      ASSERT_NE(driver, nullptr);
      for (const auto* lamps : {&driver->stopLight, &driver->LeftLight, &driver->RightLight})
        for (GameObject* lamp : *lamps) {
          const auto* glow = lamp->GetComponent<MeshRenderer>();
          ASSERT_NE(glow, nullptr) << lamp->name;
          EXPECT_EQ(glow->material->shader, Shader::Unlit) << lamp->name << " glows whatever the light";
          const Bounds b = glow->mesh->bounds();
          const float z = lamp->transform().localPosition().z;
          const float face = model->length / 2 - std::abs(z);  // m from the lamp point to the body's face
          if (z > 0.0f)
            EXPECT_GT(b.max.z, face) << lamp->name << " hidden inside the body";
          else
            EXPECT_LT(b.min.z, -face) << lamp->name << " hidden inside the body";
        }
      for (GameObject* wheel : {driver->FLMesh, driver->FRMesh, driver->RLMesh, driver->RRMesh}) {
        const auto* tyre = wheel->GetComponent<MeshRenderer>();
        ASSERT_NE(tyre, nullptr) << wheel->name;
        EXPECT_NEAR(tyre->mesh->bounds().size().y, 2 * model->wheelRadius, 0.01f) << wheel->name;
      }
    }
    EXPECT_EQ(bodies.size(), 1u) << "every copy draws one shared body";
    EXPECT_GT(paints.size(), 1u) << "the paint is drawn at random";
    EXPECT_LE(paints.size(), 7u) << "paints come from a small shared set, not one per car";
  }
}

// Over one tile of the asphalt: summer grips fully everywhere; winter has packed snow gripping
// well below, polished tracks a little below and bare asphalt between, each somewhere.
TEST(LevelLook, WinterAsphaltGripsLessWhereItsSnowAndTracksAreDrawn) {
  constexpr int kSteps = 64;  // samples along each side of the tile
  constexpr float kHalfSnow = (kPackedSnowGrip + 1.0f) / 2;
  int snow = 0, tracks = 0, bare = 0;
  float least = 1.0f;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const float across = LevelLook::kLanesPerTile * static_cast<float>(i) / kSteps;
      const float along = LevelLook::kAsphaltTileLength * static_cast<float>(j) / kSteps;
      EXPECT_EQ(AsphaltGrip(Season::Summer, across, along), 1.0f);
      const float grip = AsphaltGrip(Season::Winter, across, along);
      ASSERT_GE(grip, kPackedSnowGrip);
      ASSERT_LE(grip, 1.0f);
      least = std::min(least, grip);
      snow += grip < kHalfSnow;
      tracks += grip >= kPolishedTrackGrip && grip < kPolishedTrackGrip + 0.02f;
      bare += grip == 1.0f;
    }
  }
  const int all = kSteps * kSteps;
  EXPECT_LT(least, kPackedSnowGrip + 0.05f) << "somewhere the snow lies deep";
  EXPECT_GT(snow, all / 100) << "under half snow";
  EXPECT_GT(tracks, all / 100) << "on a track's middle";
  EXPECT_GT(bare, all / 10);
  // The same place one tile on, and on a lane's other side of the centre line, grips the same.
  EXPECT_EQ(
      AsphaltGrip(Season::Winter, -1.3f, -3.0f),
      AsphaltGrip(Season::Winter, -1.3f + LevelLook::kLanesPerTile, LevelLook::kAsphaltTileLength - 3.0f));
}

// A wheel reads the grip of the piece it stands on: a winter road's where the car stands, full
// grip on a summer road.
TEST(LevelLook, AWheelReadsTheGripOfTheRoadUnderIt) {
  for (const LevelSpec& level : kLevels) {
    SCOPED_TRACE(level.name);
    HeadlessGame game;
    game.Load([&level](Scene& s) { BuildLevel(s, level); });
    game.Run(30);
    const GameObject* car = game.scene().FindWithTag(kPlayerTag);
    ASSERT_NE(car, nullptr);
    for (const Wheel* w : car->GetComponentsInChildren<Wheel>()) {
      ASSERT_TRUE(w->onGround);
      RaycastHit hit;
      ASSERT_TRUE(game.scene().physics().Raycast(w->transform().position(), -w->transform().up(), hit, 2.0f));
      const GameObject* piece = &hit.gameObject()->transform().parent()->gameObject();
      const Vec2 place =
          SurfacePlace(*RoadPieceKindOf(piece->tag), piece->transform().InverseTransformPoint(hit.point));
      EXPECT_FLOAT_EQ(w->surfaceGrip, AsphaltGrip(SeasonOf(level), place.x, place.y));
    }
  }
}

TEST(LevelLook, StoredGraphicsReachTheEngineWhenTheLevelStarts) {
  struct Case {
    int graphic;  // -1: not stored
    int shadow;   // -1: not stored
    int level;
    bool shadows;
  };
  const Case cases[] = {
      {-1, -1, 0, false},                                      // nothing stored: the readers' defaults
      {3, 1, 3, true},    {2, 0, 2, false}, {4, 2, 4, false},  // only 1 switches shadows on
      {9, 1, 4, true},                                         // beyond the top level: the top level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("graphic " + std::to_string(c.graphic) + ", shadow " + std::to_string(c.shadow));
    HeadlessGame game;
    if (c.graphic >= 0) keys::Write(game.engine().store(), keys::kGraphic, c.graphic);
    if (c.shadow >= 0) keys::Write(game.engine().store(), keys::kShadow, c.shadow);
    game.Load([](Scene& s) { BuildLevel(s, kLevels[0]); });
    EXPECT_EQ(game.engine().quality().level(), c.level);
    EXPECT_EQ(game.engine().quality().shadows(), c.shadows);
  }
}

}  // namespace
}  // namespace rv::content
