// Fixed steps per second of a whole driving level: six lanes, traffic density 3 with all the
// traffic it brings, and the player's car driven along its lane by the autopilot. Each iteration
// is one frame of exactly one fixed step, so the step rate is the iteration rate.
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

struct Level {
  Level() : dir(MakeDir()), engine(rv::EngineConfig{dir, 1}) {
    rv::keys::Write(engine.store(), rv::keys::kTrafficDensity, 3);
    for (const auto& level : rv::content::kLevels)
      if (level.index == kLevelIndex)
        engine.scenes().Register(level.index, level.name,
                                 [level](rv::Scene& s) { rv::content::BuildLevel(s, level); });
    engine.SetFrameScript([this](rv::Engine& e) { pilot.Frame(e); });
    engine.scenes().LoadScene(kLevelIndex);
    for (int i = 0; i < static_cast<int>(kWarmUpSeconds / kStep); ++i) engine.Frame(kStep);
  }
  ~Level() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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

void BM_LevelStep(benchmark::State& state) {
  rv::log::SetPrintLevel(rv::log::Level::Warning);
  Level level;
  size_t trafficSum = 0;
  for (auto _ : state) {
    level.engine.Frame(kStep);
    trafficSum += level.traffic();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["traffic_cars"] = static_cast<double>(trafficSum) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(level.engine.scene()->liveObjectCount());
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
