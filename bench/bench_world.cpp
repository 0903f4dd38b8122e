// Fixed steps per second of a whole driving level: six lanes, traffic density 3 with all the
// traffic it brings, and the player's car driven along its lane by the autopilot, as a headless run
// plays it. BM_LevelStep: each iteration is one frame of exactly one fixed step once the traffic has
// filled the road, so the step rate is the iteration rate. BM_LevelFromLoad: each iteration
// assembles the level and drives its first minute, the part of every headless run that the steady
// state leaves out. Both read x_real_time: simulated seconds per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/road/Levels.h"
#include "drivers/Autopilot.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/loop/GameLoop.h"
#include "world/TrafficSpawner.h"

namespace {

constexpr int kLevelIndex = 3;           // summer2: six lanes
constexpr float kStep = 0.02f;           // s: one fixed step per frame
constexpr float kWarmUpSeconds = 60.0f;  // until the traffic has filled the road ahead and behind
constexpr int kStepsFromLoad = 3000;     // a minute of driving

struct Level {
  explicit Level(float warmUpSeconds) : dir(MakeDir()), engine(rv::EngineConfig{dir, 1}) {
    rv::keys::Write(engine.store(), rv::keys::kTrafficDensity, 3);
    for (const auto& level : rv::content::kLevels)
      if (level.index == kLevelIndex)
        engine.scenes().Register(level.index, level.name,
                                 [level](rv::Scene& s) { rv::content::BuildLevel(s, level); });
    engine.SetFrameScript([this](rv::Engine& e) { pilot.Frame(e); });
    engine.scenes().LoadScene(kLevelIndex);
    Drive(static_cast<int>(warmUpSeconds / kStep));
  }
  ~Level() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Drive(int steps) {
    for (int i = 0; i < steps; ++i) engine.Frame(kStep);
  }
  static std::string MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roadvane-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }
  size_t traffic() {
    auto* g = engine.scene()->FindObjectOfType<rv::TrafficSpawner>();
    return g ? g->oncomingTraffic.size() + g->sameWayTraffic.size() : 0;
  }

  std::string dir;
  rv::GameLoop engine;
  rv::drivers::Autopilot pilot;
};

benchmark::Counter RealTimeFactor(const benchmark::State& state, int stepsPerIteration) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * stepsPerIteration * kStep,
                            benchmark::Counter::kIsRate);
}

void BM_LevelStep(benchmark::State& state) {
  rv::log::SetPrintLevel(rv::log::Level::Warning);
  Level level(kWarmUpSeconds);
  size_t trafficSum = 0;
  for (auto _ : state) {
    level.engine.Frame(kStep);
    trafficSum += level.traffic();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["traffic_cars"] = static_cast<double>(trafficSum) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(level.engine.scene()->liveObjectCount());
  state.counters["x_real_time"] = RealTimeFactor(state, 1);
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->MinTime(5.0)->UseRealTime();

void BM_LevelFromLoad(benchmark::State& state) {
  rv::log::SetPrintLevel(rv::log::Level::Warning);
  for (auto _ : state) Level(0.0f).Drive(kStepsFromLoad);
  state.SetItemsProcessed(state.iterations() * kStepsFromLoad);
  state.counters["x_real_time"] = RealTimeFactor(state, kStepsFromLoad);
}
BENCHMARK(BM_LevelFromLoad)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
