// The renderer's front end, headless: what joins the scene's render world, what a camera culls,
// the order opaque and transparent meshes are drawn in, and where the sun's shadow map lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/core/Quality.h"
#include "platform/render/Camera.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShadowFit.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// The culling frustum and the shadow fit share this aspect, so both tests work on the same shape
// of view.
constexpr float kAspect = 16.0f / 9.0f;

// Builds small scenes in a headless game and runs the front end's steps on them by hand: Gather
// turns the render world into a FrameScene, and the cull and sort functions then work on pointers
// to its draw items. No step here needs a window or a graphics device.
class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Load([](Scene&) {});
  }
  Scene& scene() { return game_.scene(); }
  const RenderWorld& world() { return scene().render(); }

  // Makes a unit cube, so it reaches 0.5 to each side of its position. With no material given it
  // counts as an opaque mesh, as the gather test shows with "solid".
  MeshRenderer* Box(const std::string& name, const Vec3& at, std::shared_ptr<Material> material = nullptr,
                    GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent);
    o->transform().SetPosition(at);
    return o->AddComponent<MeshRenderer>(shapes::Box(Vec3(1.0f)), std::move(material));
  }
  // At the origin looking along +z, as the game's frame has it.
  Camera* Eye(float farPlane = 100.0f) {
    Camera* c = scene().CreateObject("eye")->AddComponent<Camera>();
    c->farClipPlane = farPlane;
    return c;
  }
  Frustum ViewOf(const Camera& c) {
    return Frustum::FromMatrix(c.projectionMatrix(kAspect) * c.viewMatrix());
  }
  // Returns the frame by value. Tests keep it in a local for as long as they use draw item
  // pointers, since those point into its vectors.
  FrameScene Gathered() {
    FrameScene frame;
    Gather(world(), frame);
    return frame;
  }
  // A set drops order and repeats, so this suits checks of what is visible, not of draw order.
  std::set<std::string> Names(const std::vector<const DrawItem*>& items) {
    std::set<std::string> names;
    for (const DrawItem* item : items) names.insert(item->renderer->gameObject().name);
    return names;
  }

  test::HeadlessGame game_;
};

TEST_F(FrontEnd, ComponentsJoinTheRenderWorldWhileEnabledOnAnActiveObject) {
  GameObject* car = scene().CreateObject("car");
  MeshRenderer* body = Box("body", Vec3(0.0f), nullptr, car);
  Light* lamp = car->AddComponent<Light>();
  Camera* camera = car->AddComponent<Camera>();
  ParticleSystem* smoke = car->AddComponent<ParticleSystem>();
  RenderSettings* settings = car->AddComponent<RenderSettings>();
  auto joined = [&] {
    // Comparing the count with 1 also catches a component that joined twice. The five answers
    // stand for renderer, light, camera, particles and settings, in that order.
    return std::vector<bool>{
        std::count(world().renderers().begin(), world().renderers().end(), body) == 1,
        std::count(world().lights().begin(), world().lights().end(), lamp) == 1,
        std::count(world().cameras().begin(), world().cameras().end(), camera) == 1,
        std::count(world().particleSystems().begin(), world().particleSystems().end(), smoke) == 1,
        world().settings() == settings};
  };
  const std::vector<bool> all(5, true), none(5, false);
  EXPECT_EQ(joined(), all);

  // Only the renderer is switched off, so the other four must stay joined.
  body->SetEnabled(false);
  EXPECT_EQ(joined(), (std::vector<bool>{false, true, true, true, true}));
  body->SetEnabled(true);
  car->SetActive(false);  // the parent takes its children along
  EXPECT_EQ(joined(), none);
  car->SetActive(true);
  EXPECT_EQ(joined(), all);
  scene().Destroy(car);
  // Destruction is checked after a frame has run. From here on the component pointers may dangle;
  // joined() only compares their addresses and never follows them.
  game_.Run(1);
  EXPECT_EQ(joined(), none);
  EXPECT_TRUE(world().renderers().empty());
}

TEST_F(FrontEnd, ObjectsBuiltInactiveJoinWhenFirstActivated) {
  GameObject* lamp = scene().CreateObject("lamp");
  lamp->SetActive(false);
  // The renderer itself is enabled, but its parent is inactive, so it must stay out of the world
  // until the parent is switched on.
  MeshRenderer* glow = Box("glow", Vec3(0.0f), nullptr, lamp);
  EXPECT_TRUE(world().renderers().empty());
  lamp->SetActive(true);
  ASSERT_EQ(world().renderers().size(), 1u);
  EXPECT_EQ(world().renderers()[0], glow);
}

TEST_F(FrontEnd, GatherSortsTheFrameIntoItsParts) {
  auto glass = std::make_shared<Material>(Shader::Transparent);
  Box("solid", Vec3(0.0f, 0.0f, 5.0f));
  MeshRenderer* pane = Box("pane", Vec3(0.0f, 0.0f, 6.0f), glass);
  scene().CreateObject("empty")->AddComponent<MeshRenderer>();  // no mesh: nothing to draw
  Light* sun = scene().CreateObject("sun")->AddComponent<Light>();
  // Both suns keep the default light type. The frame has room for one, and the first in the scene
  // takes it; the second must not turn up among the point lights either.
  Light* second = scene().CreateObject("second sun")->AddComponent<Light>();
  Light* lamp = scene().CreateObject("lamp")->AddComponent<Light>();
  lamp->type = LightType::Point;
  Camera* screen = Eye();
  // Created after the screen camera, yet expected before it in the frame, because gathering
  // already puts the cameras in draw order.
  Camera* mirror = Eye();
  mirror->targetTexture = std::make_shared<RenderTexture>(64, 16);
  scene().CreateObject("idle")->AddComponent<ParticleSystem>();  // never run: no particles
  ParticleSystem* puffing = scene().CreateObject("puffing")->AddComponent<ParticleSystem>();
  // Half a second of simulation gives this system live particles, which is what sets it apart from
  // the idle one and brings it into the frame.
  puffing->Simulate(0.5f);

  const FrameScene frame = Gathered();
  ASSERT_EQ(frame.opaque.size(), 1u);
  EXPECT_EQ(frame.opaque[0].renderer->gameObject().name, "solid");
  ASSERT_EQ(frame.transparent.size(), 1u);
  EXPECT_EQ(frame.transparent[0].renderer, pane);
  EXPECT_FALSE(frame.transparent[0].castShadows) << "see-through sheets throw no shadow";
  EXPECT_EQ(frame.sun, sun);
  EXPECT_EQ(frame.pointLights, std::vector<const Light*>{lamp});
  EXPECT_EQ(frame.cameras, (std::vector<Camera*>{mirror, screen}));
  EXPECT_EQ(frame.smoke, std::vector<const ParticleSystem*>{puffing});
  ASSERT_NE(frame.settings, nullptr) << "defaults without a settings component";
  (void)second;
}

TEST_F(FrontEnd, CameraCullsWhatItCannotOrMustNotSee) {
  Camera* camera = Eye(50.0f);
  // Every layer bit is set except that of layer 5.
  camera->cullingMask = ~(1u << 5);
  camera->targetTexture = std::make_shared<RenderTexture>(64, 16);
  auto mirrorGlass = std::make_shared<Material>();
  // A mesh that shows the camera's own target would be read while it is being drawn into, which
  // OpenGL leaves undefined, so the cull has to drop it for this camera.
  mirrorGlass->SetMainTexture(camera->targetTexture);

  Box("ahead", Vec3(0.0f, 0.0f, 10.0f));
  // The cube spans z = -0.1 to 0.9, so part of it lies behind the camera. It must be kept: a box
  // is dropped only when all of it is outside.
  Box("straddling the near plane", Vec3(0.0f, 0.0f, 0.4f));
  Box("at the edge of the view", Vec3(10.0f, 0.0f, 10.0f));
  Box("behind", Vec3(0.0f, 0.0f, -10.0f));
  Box("far left", Vec3(-40.0f, 0.0f, 10.0f));
  Box("beyond the far plane", Vec3(0.0f, 0.0f, 60.0f));
  Box("on a hidden layer", Vec3(0.0f, 0.0f, 12.0f))->gameObject().layer = 5;
  Box("showing its own picture", Vec3(0.0f, 0.0f, 14.0f), mirrorGlass);

  const FrameScene frame = Gathered();
  int culled = 0;
  const auto visible = Cull(frame.opaque, ViewOf(*camera), *camera, culled);
  EXPECT_EQ(Names(visible),
            (std::set<std::string>{"ahead", "straddling the near plane", "at the edge of the view"}));
  // Eight boxes less the three visible ones. Layer and own-picture rejections count as culled just
  // like those by the frustum.
  EXPECT_EQ(culled, 5);
}

TEST_F(FrontEnd, OpaqueDrawsEachProgramAndMaterialInOneRun) {
  auto red = std::make_shared<Material>(Shader::Lit, Color{1.0f, 0.0f, 0.0f, 1.0f});
  auto grey = std::make_shared<Material>();
  auto lamp = std::make_shared<Material>(Shader::Unlit);
  auto box = shapes::Box(Vec3(1.0f));
  auto ball = shapes::Sphere(0.5f, 8, 6);
  // Interleaved on purpose: scene order must not leak into draw order.
  const std::shared_ptr<Material> materials[] = {red, lamp, grey, red, grey, lamp, red, grey, lamp, red};
  for (int i = 0; i < 10; ++i) {
    GameObject* o = scene().CreateObject("item" + std::to_string(i));
    o->transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f + 7.0f * i));
    o->AddComponent<MeshRenderer>(i % 2 ? box : ball, materials[i]);
  }

  const FrameScene frame = Gathered();
  std::vector<const DrawItem*> items;
  for (const DrawItem& item : frame.opaque) items.push_back(&item);
  SortOpaque(items, ViewLighting{});

  // Lit before unlit; a material, and a mesh within it, never comes back once left.
  std::set<const Material*> doneMaterials;
  std::set<std::pair<const Material*, const Mesh*>> doneRuns;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = *items[i];
    if (i > 0) {
      const DrawItem& before = *items[i - 1];
      EXPECT_LE(before.material->shader, item.material->shader) << i;
      if (before.material != item.material) doneMaterials.insert(before.material);
      if (before.material != item.material || before.mesh != item.mesh)
        doneRuns.insert({before.material, before.mesh});
    }
    EXPECT_FALSE(doneMaterials.count(item.material)) << "a material's run is split at " << i;
    EXPECT_FALSE(doneRuns.count({item.material, item.mesh})) << "a mesh's run is split at " << i;
  }
  EXPECT_EQ(doneRuns.size() + 1, 6u) << "each material on both meshes: six runs";
}

TEST_F(FrontEnd, TransparentDrawsFarToNear) {
  auto glass = std::make_shared<Material>(Shader::Transparent);
  for (float z : {5.0f, 40.0f, 12.0f, 80.0f}) Box(std::to_string(int(z)), Vec3(0.0f, 0.0f, z), glass);
  const FrameScene frame = Gathered();
  std::vector<const DrawItem*> items;
  for (const DrawItem& item : frame.transparent) items.push_back(&item);
  // Blending mixes a surface with what is already drawn, so the farthest must come first. The eye
  // is at the origin, so the distances are simply the z values.
  SortTransparent(items, Vec3(0.0f));
  std::vector<float> order;
  for (const DrawItem* item : items) order.push_back(item->bounds.center().z);
  // Exact comparison works because these centres and their half-unit extents have exact float
  // values.
  EXPECT_EQ(order, (std::vector<float>{80.0f, 40.0f, 12.0f, 5.0f}));
}

TEST_F(FrontEnd, ShadowCastersAreCulledByTheLightAndKeepCopiesTogether) {
  auto mesh = shapes::Box(Vec3(1.0f));
  auto other = shapes::Sphere(0.5f, 8, 6);
  // The two meshes alternate along x, so leaving the casters in scene order would give five runs
  // instead of two.
  const std::pair<float, std::shared_ptr<Mesh>> placed[] = {
      {0, mesh}, {2, other}, {4, mesh}, {6, other}, {8, mesh}};
  for (const auto& [x, m] : placed)
    scene()
        .CreateObject("caster")
        ->AddComponent<MeshRenderer>(m, nullptr)
        ->transform()
        .SetPosition(Vec3(x, 0, 0));
  MeshRenderer* shy = Box("shy", Vec3(1.0f, 0.0f, 0.0f));
  shy->castShadows = false;
  Box("far away", Vec3(500.0f, 0.0f, 0.0f));

  const FrameScene frame = Gathered();
  // The light's box reaches 20 to each side of the origin. The five casters at x = 0 to 8 are
  // inside it and the one at 500 is outside; "shy" is inside as well and drops out only through
  // its flag.
  const Mat4 light = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, -20.0f, 20.0f);
  const auto casters = ShadowCasters(frame.opaque, Frustum::FromMatrix(light));
  ASSERT_EQ(casters.size(), 5u);
  int runs = 1;
  // The comparison adds one at each change of mesh. Three boxes followed by two spheres, or the
  // reverse, change once and give 2.
  for (size_t i = 1; i < casters.size(); ++i) runs += casters[i]->mesh != casters[i - 1]->mesh;
  EXPECT_EQ(runs, 2) << "one draw per mesh";
}

TEST_F(FrontEnd, NearestPointLightsThatReachTheView) {
  Camera* camera = Eye();
  const std::pair<float, float> lamps[] = {{30, 5}, {10, 5}, {-30, 5},
                                           {-3, 5}, {60, 5}, {20, 5}};  // z, range
  std::vector<const Light*> lights;
  for (const auto& [z, range] : lamps) {
    Light* l = scene().CreateObject("lamp")->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = range;
    l->transform().SetPosition(Vec3(0.0f, 0.0f, z));
    lights.push_back(l);
  }
  // At z = -3 a range of 5 reaches z = 2, inside the view; at -30 it ends at -25, behind the
  // camera. The lamps left are 3, 10, 20, 30 and 60 away, and the limit of 3 keeps the nearest,
  // sorted by distance.
  const auto chosen = NearestLights(lights, ViewOf(*camera), Vec3(0.0f), 3);
  std::vector<float> at;
  for (const Light* l : chosen) at.push_back(l->transform().position().z);
  // The one 3 m behind still lights the view; the one 30 m behind does not.
  EXPECT_EQ(at, (std::vector<float>{-3.0f, 10.0f, 20.0f}));
}

TEST_F(FrontEnd, APictureLeavesOutWhatCoversUnderItsSmallestDetail) {
  Camera* camera = Eye(500.0f);
  camera->fieldOfView = 18.0f;
  // A 32-pixel picture: a 1 m box (1.7 m across its corners) covers 2 pixels at about 87 m.
  const float cut = DetailCut(2.0f, 32, camera->fieldOfView);
  const struct {
    float distance;
    bool kept;
  } cases[] = {{10.0f, true}, {80.0f, true}, {100.0f, false}, {400.0f, false}};
  for (const auto& c : cases) {
    MeshRenderer* box = Box("box", Vec3(0.0f, 0.0f, c.distance));
    const FrameScene frame = Gathered();
    int culled = 0;
    EXPECT_EQ(Cull(frame.opaque, ViewOf(*camera), *camera, culled, cut).size(), c.kept ? 1u : 0u)
        << c.distance;
    EXPECT_EQ(Cull(frame.opaque, ViewOf(*camera), *camera, culled).size(), 1u) << "no cut keeps it";
    scene().Destroy(&box->gameObject());
    game_.Run(1);
  }
}

TEST_F(FrontEnd, TheCheaperProgramDrawsWhatShadowsAndLampsCannotReach) {
  MeshRenderer* box = Box("box", Vec3(0.0f));  // 1 m box around the origin
  ViewLighting lighting;
  lighting.shadowReach = 40.0f;
  const struct {
    const char* what;
    Vec3 eye;
    Vec4 light;
    bool receives;
    bool shadowed;
    bool lit;
  } cases[] = {
      // The lamp's sphere ends 0.5 m short of the box's face.
      {"near, lamp short of it", Vec3(0.0f, 0.0f, -30.0f), Vec4(0.0f, 0.0f, 3.0f, 2.0f), true, true, false},
      {"lamp reaching its face", Vec3(0.0f, 0.0f, -30.0f), Vec4(0.0f, 0.0f, 3.0f, 2.6f), true, true, true},
      {"lamp inside it", Vec3(0.0f, 0.0f, -30.0f), Vec4(0.2f, 0.0f, 0.0f, 0.1f), true, true, true},
      {"near face within the reach", Vec3(0.0f, 0.0f, -40.4f), Vec4(0.0f, 0.0f, 2.0f, 2.0f), true, true,
       true},
      {"beyond the shadows' reach", Vec3(0.0f, 0.0f, -40.6f), Vec4(0.0f, 0.0f, 2.0f, 2.0f), true, false,
       true},
      {"receiving none", Vec3(0.0f, 0.0f, -5.0f), Vec4(0.0f, 0.0f, 2.0f, 2.0f), false, false, true},
  };
  for (const auto& c : cases) {
    box->receiveShadows = c.receives;
    const FrameScene frame = Gathered();
    lighting.eye = c.eye;
    lighting.lights = {c.light};
    EXPECT_EQ(lighting.Shadowed(frame.opaque[0]), c.shadowed) << c.what;
    EXPECT_EQ(lighting.PointLit(frame.opaque[0]), c.lit) << c.what;
  }
  const FrameScene frame = Gathered();
  EXPECT_FALSE(ViewLighting{}.Shadowed(frame.opaque[0])) << "a view without shadows";
  EXPECT_FALSE(ViewLighting{}.PointLit(frame.opaque[0])) << "a view without lamps";
}

TEST_F(FrontEnd, OpaqueKeepsTheCheaperProgramsItemsTogether) {
  auto paint = std::make_shared<Material>();
  for (int i = 0; i < 6; ++i) Box("box", Vec3(0.0f, 0.0f, 20.0f * static_cast<float>(i)), paint);
  const FrameScene frame = Gathered();
  std::vector<const DrawItem*> items;
  for (const DrawItem& item : frame.opaque) items.push_back(&item);
  ViewLighting lighting;
  lighting.shadowReach = 50.0f;
  SortOpaque(items, lighting);
  // Shadowed first, then the rest: one change of program between them.
  int changes = 0;
  for (size_t i = 1; i < items.size(); ++i)
    changes += lighting.Shadowed(*items[i]) != lighting.Shadowed(*items[i - 1]);
  EXPECT_TRUE(lighting.Shadowed(*items.front()));
  EXPECT_EQ(changes, 1);
}

TEST_F(FrontEnd, ShadowsAreFittedToWhatTheViewShowsTakingThem) {
  Camera* camera = Eye(500.0f);
  Box("near, taking shadows", Vec3(0.0f, 0.0f, 10.0f));
  Box("taking none", Vec3(0.0f, 0.0f, 20.0f))->receiveShadows = false;
  Box("beyond the reach", Vec3(0.0f, 0.0f, 80.0f));
  Box("behind", Vec3(0.0f, 0.0f, -10.0f));
  Box("on a hidden layer", Vec3(5.0f, 0.0f, 30.0f))->gameObject().layer = 5;
  camera->cullingMask = ~(1u << 5);
  const FrameScene frame = Gathered();
  const std::optional<Bounds> box = ShadowReceivers(frame, ViewOf(*camera), *camera, 50.0f);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->min, Vec3(-0.5f, -0.5f, 9.5f));
  EXPECT_EQ(box->max, Vec3(0.5f, 0.5f, 10.5f));
  EXPECT_FALSE(ShadowReceivers(frame, ViewOf(*camera), *camera, 5.0f)) << "nothing within 5 m";
}

TEST(PictureRate, APictureIsDrawnEverySecondFrameOnlyWhileFramesComeFast) {
  const struct {
    long frame;
    long drawnAt;
    float frameMs;
    bool drawn;
  } cases[] = {
      {0, -1, 0.0f, true},                            // never drawn: a new picture shows at once
      {40, -1, 5.0f, true},                           // its camera was just switched on
      {11, 10, 10.0f, false},                         // fast: the last picture shows once more
      {12, 10, 10.0f, true},                          // but never twice
      {11, 10, 16.0f, false}, {11, 10, 17.0f, true},  // under 60 frames a second every frame draws it
      {11, 10, 40.0f, true},  {30, 10, 5.0f, true},   // its camera was off for a while
  };
  for (const auto& c : cases)
    EXPECT_EQ(RedrawsPicture(c.frame, c.drawnAt, c.frameMs), c.drawn)
        << "frame " << c.frame << ", drawn at " << c.drawnAt << ", " << c.frameMs << " ms";
}

TEST_F(FrontEnd, ScreenIsClearedByTheFirstScreenCameraOnlyWhenItClearsColour) {
  Camera* mirror = Eye();
  mirror->targetTexture = std::make_shared<RenderTexture>(64, 16);
  Camera* main = Eye();
  Camera* overlay = Eye();
  overlay->depth = 1;
  overlay->clearFlags = CameraClear::Depth;
  const struct {
    CameraClear first;
    bool clears;
  } cases[] = {{CameraClear::Sky, true},
               {CameraClear::SolidColor, true},
               {CameraClear::Depth, false},
               {CameraClear::Nothing, false}};
  for (const auto& c : cases) {
    main->clearFlags = c.first;
    // The draw order is mirror, main, overlay. The mirror must be skipped and the overlay ignored,
    // so the answer follows main's flag alone.
    EXPECT_EQ(ClearsScreen(Camera::DrawOrder({overlay, main, mirror})), c.clears) << int(c.first);
  }
  EXPECT_FALSE(ClearsScreen({mirror})) << "a texture camera leaves the screen alone";
  // With no cameras at all nothing clears the screen, and the empty list must not be indexed.
  EXPECT_FALSE(ClearsScreen({}));
}

// Adds a tilted sun with soft shadows and a camera that is turned and off the origin, so no axis
// of the view lines up with the shadow map. With the far plane at 1000, the quality level's shadow
// distance is what limits the shadow.
class ShadowFitTest : public FrontEnd {
 protected:
  void SetUp() override {
    // The base set-up loads the scene, so it has to run before anything is created in it.
    FrontEnd::SetUp();
    sun_ = scene().CreateObject("sun")->AddComponent<Light>();
    sun_->shadows = LightShadows::Soft;
    sun_->transform().SetRotation(Euler(50.0f, 30.0f, 0.0f));
    camera_ = Eye(1000.0f);
    camera_->transform().SetPosition(Vec3(3.0f, 1.5f, 7.0f));
    camera_->transform().SetRotation(Euler(10.0f, 20.0f, 0.0f));
  }
  // Shadow-map coordinates (0..1) and depth of a world point.
  Vec3 MapPoint(const ShadowSetup& s, const Vec3& p) {
    const Vec4 m = s.lookup * Vec4(p, 1.0f);
    return Vec3(m) / m.w;
  }
  Light* sun_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(ShadowFitTest, TheMapHoldsTheViewUpToTheShadowDistance) {
  for (const QualityLevel& quality : Quality::Levels()) {
    SCOPED_TRACE(quality.name);
    const ShadowSetup s = FitShadow(*sun_, *camera_, kAspect, quality);
    ASSERT_TRUE(s.on);
    // Points of the view out to the shadow distance, corners included, fall inside the map.
    const Mat4 toWorld = glm::inverse(camera_->projectionMatrix(kAspect) * camera_->viewMatrix());
    for (float depth : {camera_->nearClipPlane, quality.shadowDistance * 0.5f, quality.shadowDistance})
      for (float x : {-1.0f, 0.0f, 1.0f})
        for (float y : {-1.0f, 0.0f, 1.0f}) {
          const Vec4 clip = camera_->projectionMatrix(kAspect) * Vec4(0.0f, 0.0f, -depth, 1.0f);
          const Vec4 w = toWorld * Vec4(x, y, clip.z / clip.w, 1.0f);
          const Vec3 m = MapPoint(s, Vec3(w) / w.w);
          for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(m[axis], -1e-4f) << depth << " " << x << " " << y;
            EXPECT_LE(m[axis], 1.0f + 1e-4f) << depth << " " << x << " " << y;
          }
        }
    // The edge is a whole number of coarse steps; the fade ends at the shadow distance.
    const float steps = s.side / (quality.shadowDistance / 16.0f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    EXPECT_FLOAT_EQ(s.params.x, quality.shadowFilterWidth / quality.shadowMapSize);
    EXPECT_EQ(s.distance, quality.shadowDistance);
    EXPECT_NEAR(s.params.z + 1.0f / s.params.w, quality.shadowDistance, 1e-3f);
    EXPECT_EQ(s.taps, quality.shadowFilterTaps);
  }
}

TEST_F(ShadowFitTest, EdgesStayOnTheirTexelsWhileTheCameraMoves) {
  const QualityLevel& quality = Quality::Levels()[2];
  const Vec3 post(4.0f, 0.0f, 20.0f);  // a fixed point of the world, say a pole's foot
  const ShadowSetup first = FitShadow(*sun_, *camera_, kAspect, quality);
  // Scaling by the map size turns 0..1 coordinates into texels, the unit in which the shift is
  // judged below.
  const Vec2 texel0 = Vec2(MapPoint(first, post)) * float(quality.shadowMapSize);
  for (float dx : {0.013f, 0.31f, 0.77f, 1.9f}) {
    camera_->transform().SetPosition(Vec3(3.0f + dx, 1.5f, 7.0f + dx * 0.5f));
    const ShadowSetup s = FitShadow(*sun_, *camera_, kAspect, quality);
    // With another side the texels would have another size, and the shift would say nothing about
    // snapping. The assertion stops the test rather than compare such maps.
    ASSERT_FLOAT_EQ(s.side, first.side) << "the camera moved too far for this check";
    const Vec2 texel = Vec2(MapPoint(s, post)) * float(quality.shadowMapSize);
    const Vec2 shift = texel - texel0;
    // The map may slide with the camera, but only by whole texels. A fraction would make a fixed
    // edge fall differently on the grid each frame, seen as shimmering shadow edges.
    EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << dx;
    EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << dx;
  }
}

TEST_F(ShadowFitTest, HardShadowsTakeOneSampleAndNoShadowsNone) {
  const QualityLevel& quality = Quality::Levels()[4];
  sun_->shadows = LightShadows::Hard;
  // The light's own setting overrides the quality level's number of taps.
  EXPECT_EQ(FitShadow(*sun_, *camera_, kAspect, quality).taps, 1);
  sun_->shadows = LightShadows::None;
  EXPECT_FALSE(FitShadow(*sun_, *camera_, kAspect, quality).on);
}

TEST_F(ShadowFitTest, TheMapNarrowsToWhatTakesShadowsWithNoCoarserTexels) {
  const QualityLevel& quality = Quality::Levels()[4];
  const ShadowSetup whole = FitShadow(*sun_, *camera_, kAspect, quality);
  ASSERT_EQ(whole.size, quality.shadowMapSize);
  const Vec3 eye = camera_->transform().position();
  const Vec3 ahead = eye + camera_->transform().forward() * 10.0f;
  const struct {
    const char* what;
    Bounds receivers;
    bool on;
    bool smaller;
  } cases[] = {
      {"flat ground all around", {Vec3(-1e3f, -0.5f, -1e3f), Vec3(1e3f, 0.5f, 1e3f)}, true, false},
      {"a car ahead", {ahead - Vec3(2.0f), ahead + Vec3(2.0f)}, true, true},
      {"far off to the side",
       {eye + Vec3(-1e3f, -1.0f, -1.0f), eye + Vec3(-990.0f, 1.0f, 1.0f)},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ShadowSetup s = FitShadow(*sun_, *camera_, kAspect, quality, &c.receivers);
    ASSERT_EQ(s.on, c.on);
    if (!s.on) continue;
    EXPECT_LE(s.side, whole.side);
    EXPECT_EQ(s.size < whole.size, c.smaller);
    EXPECT_LE(s.side / s.size, whole.side / whole.size * 1.0001f) << "never coarser texels";
    EXPECT_EQ(s.params.x, quality.shadowFilterWidth / s.size);
    if (c.smaller)
      for (const Vec3& corner : {c.receivers.min, c.receivers.max}) {
        const Vec3 m = MapPoint(s, corner);
        EXPECT_TRUE(m.x > 0.0f && m.x < 1.0f && m.y > 0.0f && m.y < 1.0f) << m.x << " " << m.y;
      }
  }
}

TEST_F(ShadowFitTest, AShortFarPlaneShortensTheShadow) {
  const QualityLevel& quality = Quality::Levels()[4];
  const float full = FitShadow(*sun_, *camera_, kAspect, quality).side;
  // The view now ends at a third of the shadow distance, for instance 30 instead of 90. The fit
  // must follow the shorter of the two, which gives a smaller side and a fade that ends at the far
  // plane.
  camera_->farClipPlane = quality.shadowDistance / 3.0f;
  const ShadowSetup s = FitShadow(*sun_, *camera_, kAspect, quality);
  EXPECT_LT(s.side, full);
  EXPECT_NEAR(s.params.z + 1.0f / s.params.w, camera_->farClipPlane, 1e-3f);
}

}  // namespace
}  // namespace rv
