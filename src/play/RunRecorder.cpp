#include "play/RunRecorder.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "persistence/ControlsRecord.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "play/GhostCar.h"
#include "play/ReplayShelf.h"
#include "play/RunController.h"
#include "play/TodaysRoad.h"
#include "vehicle/Drivetrain.h"
#include "world/RoadGenerator.h"

namespace rv {

void RunRecorder::Awake() {
  replay_.level = level;
  replay_.scene = scene().buildIndex();
  replay_.timeScale = time().timeScale;
  // Before anything of the level reads the generator: the run's road and traffic follow from its
  // seed alone.
  std::optional<Replay> best;
  replay_.seed = ChooseSeed(best);
  random().Seed(replay_.seed);
  KeepSettings();
  if (best)
    if (auto* ghost = scene().FindObjectOfType<GhostCar>()) ghost->Race(std::move(best->poses), best->car);
}

uint32_t RunRecorder::ChooseSeed(std::optional<Replay>& best) {
  // A replay played again insists on its own.
  if (const std::optional<uint32_t> asked = engine().TakeAskedRunSeed()) return *asked;
  if (keys::Read(store(), keys::kDailyRoad) == 1) {
    replay_.day = todays_road::LocalDay();
    return todays_road::SeedOf(replay_.day);
  }
  if (keys::Read(store(), keys::kGhost) == 1) {
    best = replay_shelf::Best(replay_shelf::FolderOf(store()), level);
    if (best) return best->seed;
  }
  return engine().NextRunSeed();
}

void RunRecorder::KeepSettings() {
  const nlohmann::json contents = store().Contents();
  for (const auto& entry : contents.items())
    if (entry.key() != keys::kControls)
      if (const std::optional<StoredValue> value = store().Get(entry.key()))
        replay_.settings.emplace_back(entry.key(), *value);
  // The bindings the keys drove through: a scripted drive's are the shipped ones, whatever the
  // store holds.
  replay_.settings.emplace_back(keys::kControls, ControlsRecord::Encode(input().bindings()));
}

bool RunRecorder::FindCar() {
  if (run_) return true;
  run_ = scene().FindObjectOfType<RunController>();
  if (!run_) return false;
  body_ = run_->gameObject().GetComponent<Rigidbody>();
  drivetrain_ = run_->gameObject().GetComponent<Drivetrain>();
  if (run_->roadGenerator) replay_.car = run_->roadGenerator->car;
  return true;
}

std::optional<CarState> RunRecorder::CarNow() const {
  if (!run_ || !body_) return std::nullopt;
  CarState s;
  const Transform& t = run_->transform();
  s.position = t.position();
  s.rotation = t.rotation();
  s.velocity = body_->velocity();
  s.angularVelocity = body_->angularVelocity();
  if (drivetrain_) s.rpm = drivetrain_->rpm, s.gear = drivetrain_->gear;
  s.money = run_->PlusMoney;
  s.km = run_->roadGenerator ? run_->roadGenerator->Km : 0.0f;
  return s;
}

void RunRecorder::Update() {
  KeepFrame();
  if (FindCar()) KeepChecks();
}

void RunRecorder::KeepFrame() {
  ReplayFrame f;
  f.delta = time().unscaledDeltaTime;
  const float now = time().realtimeSinceStartup;
  // Real time paces the tilt samples and the lamps; it is kept only where the frame's length alone
  // does not give it (the first frame, time spent under an ad or away).
  if (replay_.frames.empty() || now != lastRealtime_ + f.delta) f.realtime = now;
  lastRealtime_ = now;
  f.screenWidth = engine().device().screenWidth();
  f.screenHeight = engine().device().screenHeight();
  f.input = input().Capture();
  replay_.frames.push_back(std::move(f));
}

void RunRecorder::KeepChecks() {
  const std::optional<CarState> state = CarNow();
  if (!state) return;
  const float t = time().timeSinceLevelLoad;
  const auto frame = static_cast<uint32_t>(replay_.frames.size() - 1);
  if (t >= static_cast<float>(nextSecond_)) {
    replay_.hashes.push_back({nextSecond_, frame, HashOf(*state)});
    nextSecond_ = static_cast<int>(std::floor(t)) + 1;
  }
  if (t >= nextKeyframe_) {
    replay_.keyframes.push_back({frame, *state});
    nextKeyframe_ += kKeyframeSeconds;
  }
  if (t >= nextPose_) {
    const Vec3 shift = run_->roadGenerator ? run_->roadGenerator->shiftedBy : Vec3(0.0f);
    replay_.poses.push_back({t, state->position + shift, state->rotation, state->km});
    nextPose_ = t + kPoseSeconds;
  }
}

RunResult RunRecorder::ResultOf(const RunController& run) {
  return {run.runState, run.PlusMoney, run.runDistance};
}

void RunRecorder::OnDestroy() {
  if (replay_.frames.empty() || !run_) return;
  replay_.result = ResultOf(*run_);
  Save();
  KeepTodaysBest();
}

void RunRecorder::Save() {
  const std::string folder = replay_shelf::FolderOf(store());
  if (folder.empty()) {
    log::Info("the store runs in memory: this run keeps no replay");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (ec || !SaveReplay(replay_, replay_shelf::NextPath(folder, level), error)) {
    log::Warning("the run's replay is not kept: " + (ec ? ec.message() : error));
    return;
  }
  replay_shelf::Rotate(folder, level, keys::ReadClamped(store(), keys::kReplayCap, keys::kReplayCaps));
}

void RunRecorder::KeepTodaysBest() {
  if (replay_.day == 0) return;
  const int money = run_->moneyEarned();
  const bool sameDay = keys::Read(store(), keys::kDailyDay) == replay_.day;
  if (sameDay && money <= keys::Read(store(), keys::kDailyBest)) return;
  store().Transaction([&] {
    keys::Write(store(), keys::kDailyDay, replay_.day);
    keys::Write(store(), keys::kDailyBest, money);
  });
}

}  // namespace rv
