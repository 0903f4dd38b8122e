#pragma once
// The services components reach through their scene: time, input, the random generator, the device,
// the quality, the scene list and the running scene, and the services of the rooms above core (the
// store, the GUI, the ads and the sound output). Core keeps its own services here and only names the
// others: the loop (platform/loop) owns them and runs the frame, so core needs nothing from above.
#include <cstdint>
#include <optional>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Quality.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace rv {

class AdProvider;
class AudioDevice;
class GuiContext;
class Scene;
class Store;

class Engine {
 public:
  virtual ~Engine() = default;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Quality& quality() { return quality_; }
  SceneManager& scenes() { return scenes_; }

  // Each level run reseeds the generator with a seed of its own, so that what happened before it
  // (the garage, earlier runs) never changes its road or its traffic. The seeds follow from the
  // process's seed (--seed) in order, so a seeded session repeats exactly.
  uint32_t NextRunSeed();
  // The next level run plays on `seed` instead (a replay played again); taken once.
  void AskRunSeed(uint32_t seed) { askedRunSeed_ = seed; }
  std::optional<uint32_t> TakeAskedRunSeed();

  virtual Store& store() = 0;
  // The sound output, opened on first use (a silent one when there is no device).
  virtual AudioDevice& audio() = 0;
  virtual GuiContext& gui() = 0;
  virtual AdProvider& ads() = 0;
  // The running scene; null before the first load has taken effect.
  virtual Scene* scene() = 0;

 protected:
  explicit Engine(uint32_t seed) : random_(seed), processSeed_(seed) {}

 private:
  Time time_;
  Input input_;
  Random random_;
  Device device_;
  Quality quality_;
  SceneManager scenes_;
  uint32_t processSeed_;
  uint32_t runsSeeded_ = 0;
  std::optional<uint32_t> askedRunSeed_;
};

}  // namespace rv
