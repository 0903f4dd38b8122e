// One fixed physics step of a busy stretch of road: 40 car-sized boxes, half resting on the road
// and half sliding along it, on a static strip of 4000 triangles, with 200 ray casts per step
// (four wheel probes and one look ahead per car). Reports steps per second as items_per_second.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/loop/GameLoop.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace rv;

constexpr float kStep = 0.02f;  // s
constexpr int kCars = 40;
constexpr int kLanes = 4;               // cells across the road
constexpr int kSegments = 500;          // cells along it: 2 × 4 × 500 = 4000 triangles
constexpr float kLaneWidth = 3.0f;      // m
constexpr float kSegmentLength = 2.0f;  // m
constexpr float kSlideSpeed = 20.0f;    // m/s, the moving half is pushed back to it now and then
constexpr int kRepushSteps = 50;
const Vec3 kCarSize{1.8f, 1.4f, 4.2f};  // m
constexpr float kCarMass = 1200.0f;     // kg

void BuildRoad(Scene& s) {
  GameObject* road = s.CreateObject("road");
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  for (int z = 0; z <= kSegments; ++z)
    for (int x = 0; x <= kLanes; ++x)  // a gentle crown so the surface is not one plane
      vertices.push_back(
          {(x - kLanes * 0.5f) * kLaneWidth, -0.05f * std::abs(x - kLanes * 0.5f), z * kSegmentLength});
  for (int z = 0; z < kSegments; ++z)
    for (int x = 0; x < kLanes; ++x) {
      const uint32_t a = z * (kLanes + 1) + x, b = a + 1, c = a + kLanes + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  road->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
  for (int i = 0; i < kCars; ++i) {
    GameObject* car = s.CreateObject("car" + std::to_string(i));
    const float lane = ((i % kLanes) - kLanes * 0.5f + 0.5f) * kLaneWidth;
    car->transform().SetPosition({lane, kCarSize.y * 0.5f + 0.01f, 10.0f + (i / kLanes) * 40.0f});
    car->AddComponent<BoxCollider>()->Set(Vec3(0.0f), kCarSize);
    car->AddComponent<Rigidbody>()->SetMass(kCarMass);
  }
}

// What `nproc` says: the processors this process may run on.
int ProcessorCount() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown";
}

void BM_PhysicsStep(benchmark::State& state) {
  const int rays = static_cast<int>(state.range(0));
  std::string dir = (std::filesystem::temp_directory_path() / "rv_bench_XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    GameLoop engine(EngineConfig{dir, 1});
    engine.scenes().Register(0, "bench", BuildRoad);
    engine.scenes().LoadScene(0);
    engine.ApplyPendingLoad();
    Scene& scene = *engine.scene();
    PhysicsWorld& physics = scene.physics();
    std::vector<Rigidbody*> cars = scene.FindObjectsOfType<Rigidbody>();
    const Vec3 corners[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    long step = 0;
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
      if (step++ % kRepushSteps == 0)
        for (size_t i = 1; i < cars.size(); i += 2) {
          Transform& t = cars[i]->transform();
          if (t.position().z > kSegments * kSegmentLength - 50.0f)
            t.SetPosition({t.position().x, 1.0f, 10.0f});
          cars[i]->SetVelocity({0, 0, kSlideSpeed});
        }
      for (int r = 0; r < rays; ++r) {
        const Transform& t = cars[(r / 5) % cars.size()]->transform();
        const bool ahead = r % 5 == 4;
        const Vec3 origin = t.TransformPoint(ahead ? Vec3(0, 0, 2.2f) : corners[r % 5]);
        hits += physics.Raycast(origin, ahead ? t.forward() : -t.up(), hit, ahead ? 50.0f : 1.5f);
      }
      physics.Step(kStep);
      physics.DispatchContacts();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(0)->ArgName("rays")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("nproc", std::to_string(ProcessorCount()));
  benchmark::AddCustomContext("cpu_model", CpuModel());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
