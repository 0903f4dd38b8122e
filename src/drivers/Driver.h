#pragma once
// A scripted driver: it plays the player for tests, soak runs and benchmarks (--drive NAME). It
// runs once per frame after input is polled, holds keys through Input, and adds what it measured
// to the run's closing JSON line.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace rv {
class Engine;
}  // namespace rv

namespace rv::drivers {

class Driver {
 public:
  virtual ~Driver() = default;
  virtual void Frame(Engine& engine) = 0;
  virtual void Report(nlohmann::json& out) const { (void)out; }
  // A driver that has seen all it came for may end the run early.
  virtual bool finished() const { return false; }
  // Why the drive could not reach its end; empty while it can. The run then exits non-zero.
  virtual std::string failure() const { return {}; }
  // True once the driver has reached what a picture of its drive should show: with --screenshot the
  // picture is taken then (or at --after-frames, if that comes first) and the run ends.
  virtual bool screenshotDue() const { return false; }
};

class DriverRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Driver>()>;
  void Register(const std::string& name, Factory make) { factories_[name] = std::move(make); }
  // Null for a name that is not registered.
  std::unique_ptr<Driver> Make(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
  }
  const std::map<std::string, Factory>& all() const { return factories_; }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace rv::drivers
