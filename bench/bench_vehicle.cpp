// Fixed steps per second of one player car on the test track: at rest, where every wheel takes ten
// force sub-steps, and at speed, where they take one or two.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/cars/PlayerCar.h"
#include "content/road/TestTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/loop/GameLoop.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Wheel.h"

namespace {

constexpr int kSteps = 3000;          // 60 s of simulated driving: the car stays on the 4 km track
constexpr float kCruiseKmh = 100.0f;  // the wheels spin at about 80 rad/s: one or two sub-steps

// An engine with its store in a fresh temporary folder and the test track loaded.
class Track {
 public:
  Track() : dir_(MakeDir()), engine_(rv::EngineConfig{dir_, 1}) {
    engine_.scenes().Register(rv::content::kTestTrackScene, rv::content::kTestTrackName,
                              rv::content::BuildTestTrack);
    engine_.scenes().LoadScene(rv::content::kTestTrackScene);
    engine_.ApplyPendingLoad();
    car_ = engine_.scene()->FindWithTag(rv::content::kPlayerTag);
  }
  ~Track() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // One frame of exactly one fixed step.
  void Step() { engine_.Frame(engine_.time().fixedDeltaTime); }
  // One step with the accelerator held below the cruising speed and let go above it.
  void Cruise() {
    engine_.input().SetKey(rv::Key::Up, kmh() < kCruiseKmh);
    Step();
  }
  float kmh() const { return rv::Magnitude(car_->GetComponent<rv::Rigidbody>()->velocity()) * rv::kMsToKmh; }
  float spin() const { return car_->GetComponentInChildren<rv::Wheel>()->angularVelocity; }

 private:
  static std::string MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roadvane-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }
  std::string dir_;  // before the engine: the store lives in it
  rv::GameLoop engine_;
  rv::GameObject* car_ = nullptr;
};

void BM_CarAtRest(benchmark::State& state) {
  Track track;
  for (int i = 0; i < 100; ++i) track.Step();  // settled
  for (auto _ : state) track.Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["sub_steps"] = rv::Wheel::SubStepCount(track.spin());
}
BENCHMARK(BM_CarAtRest)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_CarAtSpeed(benchmark::State& state) {
  Track track;
  for (int i = 0; i < 60 * 50 && track.kmh() < kCruiseKmh; ++i) track.Cruise();
  state.counters["start_kmh"] = track.kmh();
  state.counters["sub_steps"] = rv::Wheel::SubStepCount(track.spin());
  for (auto _ : state) track.Cruise();
  state.SetItemsProcessed(state.iterations());
  state.counters["end_kmh"] = track.kmh();
}
BENCHMARK(BM_CarAtSpeed)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
