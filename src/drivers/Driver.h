#pragma once
// A scripted driver: it plays the player for tests, soak runs and benchmarks (--drive NAME). It
// runs once per frame after input is polled, holds keys through Input, and adds what it measured
// to the run's closing JSON line.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rv {
class Engine;
}  // namespace rv

namespace rv::drivers {

class Driver {
 public:
  virtual ~Driver() = default;
  virtual void Frame(Engine& engine) = 0;
  virtual void Report(nlohmann::json& out) const { (void)out; }
  // A driver that has seen all it came for, or has failed on its way, may end the run early.
  virtual bool finished() const { return false; }
  // Why the drive cannot reach its end; empty while it is on its way and once it has reached it.
  virtual std::string failure() const { return {}; }
  // A drive with no end of its own plays until the run is stopped; any other drive stopped before
  // its end has failed.
  virtual bool endless() const { return false; }
  // A drive presses the keys the game ships with, whatever the player has bound them to; one about
  // the player's own bindings plays with those.
  virtual bool playsWithPlayerBindings() const { return false; }
  // True once the driver has reached what a picture of its drive should show: with --screenshot the
  // picture is taken then (or at --after-frames, if that comes first) and the run ends.
  virtual bool screenshotDue() const { return false; }
};

class DriverRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Driver>()>;
  // The scene indices a drive can be asked to start in; empty: any scene.
  using Scenes = std::vector<int>;
  struct Entry {
    Scenes startScenes;
    Factory make;
    bool needsWindow = false;  // it plugs in what only a window's SDL takes up
  };

  void Register(const std::string& name, Scenes startScenes, Factory make, bool needsWindow = false) {
    entries_[name] = {std::move(startScenes), std::move(make), needsWindow};
  }
  bool NeedsWindow(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.needsWindow;
  }
  // Null for a name that is not registered.
  std::unique_ptr<Driver> Make(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.make();
  }
  // Whether the registered drive `name` can start in the scene with index `scene`.
  bool CanStartIn(const std::string& name, int scene) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    const Scenes& scenes = it->second.startScenes;
    return scenes.empty() || std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
  }
  const std::map<std::string, Entry>& all() const { return entries_; }

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace rv::drivers
