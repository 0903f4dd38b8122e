// Frames of a level's worth of meshes at 1280×720 on whatever OpenGL the display offers (Mesa's
// software renderer under Xvfb here), at each quality level: road pieces with lane markings,
// kerbs, barriers, trees and lamp posts, two dozen traffic cars with lamps, the player's car with
// smoke, the sun with shadows and the mirror camera. Run under xvfb-run -a -s "-screen 0 1280x720x24".
// MirrorPass draws that level with a main camera that shows nothing, so the frame is the mirror's
// picture alone: as the game draws it (small, every second frame), or as a full view every frame.
// ShadowPass draws the level on a screen of a few pixels, with and without the sun's shadow map:
// the difference is the shadow pass.
#include <benchmark/benchmark.h>

#include "platform/device/GlContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "play/CarCameras.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// BuildLevel places the pieces at (p - 2) * 40, so their origins run from z = -80 to z = 280 and
// two of them lie wholly behind the player at z = 0.
constexpr int kPieces = 10;         // road pieces ahead of and around the car
constexpr float kPieceLength = 40;  // m
constexpr int kLanes = 6;
constexpr float kLaneWidth = 3.5f;  // m
constexpr int kTrafficCars = 24;

std::shared_ptr<Material> Lit(float r, float g, float b) {
  return std::make_shared<Material>(Shader::Lit, Color(r, g, b, 1));
}

// Hangs one mesh under `parent`, with `at` in the parent's own coordinates, so the part moves and
// turns with it. Mesh and material come as shared pointers, so many parts can draw from a single
// copy.
GameObject* Part(Scene& s, GameObject* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                 Vec3 at) {
  GameObject* o = s.CreateObject("part", parent);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  return o;
}

// The shapes and the common materials are statics, built on the first call and then reused by each
// later car, even in the new scene that Frames loads for another quality level. Only `paint`
// differs from car to car. The car faces +z: the white lamps sit at that end and the red ones at
// the other.
GameObject* Car(Scene& s, Vec3 at, std::shared_ptr<Material> paint) {
  static const auto body =
      shapes::Prism({{-2.1f, 0.3f}, {2.1f, 0.3f}, {2.2f, 0.8f}, {1.2f, 1.0f}, {-2.1f, 1.0f}}, 1.8f);
  static const auto cabin = shapes::Prism({{-1.5f, 1.0f}, {0.9f, 1.0f}, {0.2f, 1.45f}, {-1.2f, 1.45f}}, 1.6f);
  static const auto wheel = shapes::Cylinder(0.33f, 0.22f, 16, shapes::Axis::X);
  static const auto lamp = shapes::Box(Vec3(0.3f, 0.12f, 0.05f));
  static const auto glass = Lit(0.1f, 0.12f, 0.15f);
  static const auto rubber = Lit(0.05f, 0.05f, 0.05f);
  static const auto red = std::make_shared<Material>(Shader::Unlit, Color(1, 0.1f, 0.05f, 1));
  static const auto white = std::make_shared<Material>(Shader::Unlit, Color(1, 1, 0.9f, 1));
  GameObject* car = s.CreateObject("car");
  car->transform().SetPosition(at);
  car->AddComponent<MeshRenderer>(body, paint);
  Part(s, car, cabin, glass, Vec3(0));
  // The wheels' centre height equals their radius of 0.33, so they just touch the road at y = 0.
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.35f, 1.35f}) Part(s, car, wheel, rubber, Vec3(x, 0.33f, z));
  // The lamps stand slightly proud of the body, or it would hide them: the tail is at z = -2.1
  // with the red lamps centred at -2.12, and at height 0.7 the nose reaches 2.18 with the white
  // lamps at 2.21.
  for (float x : {-0.6f, 0.6f}) {
    Part(s, car, lamp, red, Vec3(x, 0.8f, -2.12f));
    Part(s, car, lamp, white, Vec3(x, 0.7f, 2.21f));
  }
  return car;
}

struct LevelCameras {
  Camera* eye = nullptr;
  Camera* mirror = nullptr;
};

LevelCameras BuildLevel(Scene& s, int quality) {
  auto* settings = s.CreateObject("settings")->AddComponent<RenderSettings>();
  settings->fog = true;
  GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetRotation(Euler(40, -50, 0));
  sun->AddComponent<Light>()->shadows = LightShadows::Soft;

  const float roadWidth = kLanes * kLaneWidth;
  const auto asphalt = Lit(0.28f, 0.28f, 0.3f);
  const auto paint = std::make_shared<Material>(Shader::Lit, Color(0.9f, 0.9f, 0.9f, 1));
  const auto grass = Lit(0.3f, 0.5f, 0.2f);
  const auto concrete = Lit(0.6f, 0.6f, 0.58f);
  const auto bark = Lit(0.35f, 0.25f, 0.15f);
  const auto metal = Lit(0.5f, 0.5f, 0.55f);
  const auto surface = shapes::Plane(roadWidth, kPieceLength);
  const auto verge = shapes::Plane(40, kPieceLength);
  shapes::MeshBuilder marks;  // the dashes of one piece merged into one mesh
  for (int lane = 1; lane < kLanes; ++lane)
    for (float z = -kPieceLength / 2; z < kPieceLength / 2; z += 8)
      marks.Add(*shapes::Plane(0.15f, 3),
                glm::translate(Mat4(1), Vec3(lane * kLaneWidth - roadWidth / 2, 0.01f, z + 1.5f)));
  const auto markings = marks.Build();
  const auto kerb = shapes::Box(Vec3(0.3f, 0.25f, kPieceLength));
  const auto barrier = shapes::Box(Vec3(0.1f, 0.4f, kPieceLength));
  const auto trunk = shapes::Cylinder(0.2f, 3, 8);
  const auto crown = shapes::Sphere(1.6f, 10, 6);
  const auto post = shapes::Cylinder(0.1f, 7, 6);
  for (int p = 0; p < kPieces; ++p) {
    GameObject* piece = s.CreateObject("road");
    piece->transform().SetPosition(Vec3(0, 0, (p - 2) * kPieceLength));
    piece->AddComponent<MeshRenderer>(surface, asphalt);
    Part(s, piece, markings, paint, Vec3(0));
    for (float side : {-1.0f, 1.0f}) {
      Part(s, piece, verge, grass, Vec3(side * (roadWidth / 2 + 20), -0.02f, 0));
      Part(s, piece, kerb, concrete, Vec3(side * (roadWidth / 2 + 0.15f), 0.12f, 0));
      Part(s, piece, barrier, metal, Vec3(side * (roadWidth / 2 + 1.5f), 0.6f, 0));
      Part(s, piece, post, metal, Vec3(side * (roadWidth / 2 + 1), 3.5f, 0));
      for (int t = 0; t < 3; ++t) {
        const Vec3 at(side * (roadWidth / 2 + 6 + 5 * t), 0, -15.0f + 13 * t);
        Part(s, piece, trunk, bark, at + Vec3(0, 1.5f, 0));
        Part(s, piece, crown, grass, at + Vec3(0, 4, 0));
      }
    }
  }
  const std::shared_ptr<Material> paints[] = {Lit(0.8f, 0.1f, 0.1f), Lit(0.1f, 0.2f, 0.7f),
                                              Lit(0.9f, 0.9f, 0.9f), Lit(0.1f, 0.1f, 0.1f)};
  for (int i = 0; i < kTrafficCars; ++i) {
    const int lane = i % kLanes;
    Car(s, Vec3(lane * kLaneWidth - roadWidth / 2 + kLaneWidth / 2, 0, 15.0f + i * 11.0f), paints[i % 4]);
  }
  GameObject* player = Car(s, Vec3(kLaneWidth / 2, 0, 0), paints[0]);
  for (float x : {-0.8f, 0.8f}) {
    GameObject* smoke = s.CreateObject("smoke", player);
    smoke->transform().SetLocalPosition(Vec3(x, 0.1f, -1.35f));
    smoke->AddComponent<ParticleSystem>();
  }
  GameObject* eye = s.CreateObject("camera", player);
  eye->tag = kMainCameraTag;
  eye->transform().SetLocalPosition(Vec3(0, 2.6f, -6));
  eye->transform().SetLocalRotation(Euler(12, 0, 0));
  LevelCameras cameras;
  cameras.eye = eye->AddComponent<Camera>();
  cameras.eye->farClipPlane = 500;
  if (quality >= CarCameras::kMirrorFromQuality) {
    GameObject* mirror = s.CreateObject("mirror", player);
    mirror->transform().SetLocalPosition(Vec3(0, 1.3f, 0.5f));
    mirror->transform().SetLocalRotation(Euler(0, 180, 0));
    cameras.mirror = mirror->AddComponent<Camera>();
    cameras.mirror->targetTexture = CarCameras::MirrorTexture(quality, kHeight);
    cameras.mirror->smallPicture = true;
    cameras.mirror->fieldOfView = 18;
    cameras.mirror->farClipPlane = 150;
  }
  return cameras;
}

// What a pass alone costs: the main camera keeps its place (the shadow map is fitted to it) but
// draws nothing, and clears instead of drawing the sky.
void ShowNothing(Camera& eye) {
  eye.cullingMask = 0;
  eye.clearFlags = CameraClear::SolidColor;
}

// Frames of the level built by `build` at `quality` on a screen of `width` by `height` pixels, as the
// window draws them.
template <class Build>
void Measure(benchmark::State& state, int quality, bool shadows, Build&& build, int width = kWidth,
             int height = kHeight) {
  std::string error;
  auto context = GlContext::Open(width, height, true, &error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto renderer = Renderer::Create();
  if (!renderer) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  test::HeadlessGame game;
  game.engine().quality().SetLevel(quality);
  game.engine().quality().SetShadows(shadows);
  game.Load(build);
  for (int i = 0; i < 10; ++i) {  // uploads and the first shadow map are not what a frame costs
    game.Run(1);
    renderer->Render(game.scene().render(), game.engine().quality(), width, height);
    context->Swap();
  }
  int kept = 0;
  for (auto _ : state) {
    game.Run(1);
    renderer->Render(game.scene().render(), game.engine().quality(), width, height);
    context->Swap();
    kept += renderer->stats().picturesKept;
  }
  const RenderStats& s = renderer->stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["culled"] = s.culled;
  state.counters["casters"] = s.shadowCasters;
  state.counters["kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
}

void Frames(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  Measure(state, quality, true, [&](Scene& s) { BuildLevel(s, quality); });
}
BENCHMARK(Frames)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The mirror's picture alone. Nothing else in view takes shadows, so there is no shadow map: the
// full view (second argument 0) pays for the lamps, the small details and a picture every frame.
void MirrorPass(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  Measure(state, quality, true, [&](Scene& s) {
    const LevelCameras cameras = BuildLevel(s, quality);
    ShowNothing(*cameras.eye);
    cameras.mirror->smallPicture = state.range(1) != 0;
  });
}
BENCHMARK(MirrorPass)
    ->ArgsProduct({benchmark::CreateDenseRange(CarCameras::kMirrorFromQuality, 4, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The level on a screen of a few pixels, so what is left beyond the views' own work is the sun's
// shadow map (second argument 1) or nothing (0).
void ShadowPass(benchmark::State& state) {
  constexpr int kTinyWidth = 32,
                kTinyHeight = 18;  // the screen's shape, so the map is fitted as at full size
  const int quality = static_cast<int>(state.range(0));
  Measure(
      state, quality, state.range(1) != 0,
      [&](Scene& s) {
        const LevelCameras cameras = BuildLevel(s, quality);
        if (cameras.mirror) cameras.mirror->SetEnabled(false);
      },
      kTinyWidth, kTinyHeight);
}
BENCHMARK(ShadowPass)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace rv

BENCHMARK_MAIN();
