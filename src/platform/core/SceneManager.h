#pragma once
// The list of scenes by index and by name, and the load asked for in this frame, which takes
// effect at the start of the next one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rv {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  struct Entry {
    int index = -1;
    std::string name;
    SceneBuilder build;
  };

  // Registering an index or name again replaces the earlier entry.
  void Register(int index, const std::string& name, SceneBuilder build);
  const Entry* Lookup(int index) const;
  const Entry* Lookup(const std::string& name) const;
  // A name, or a decimal index, as typed on the command line.
  const Entry* LookupText(const std::string& nameOrIndex) const;
  const std::vector<Entry>& entries() const { return entries_; }

  // Deferred loads; false (with a log line) for a scene that is not registered.
  bool LoadScene(int index);
  bool LoadScene(const std::string& name);
  // The load waiting for the next frame, if any; taking it clears it.
  std::optional<Entry> TakePending();
  bool loadPending() const { return pending_.has_value(); }
  const Entry* pending() const { return pending_ ? &*pending_ : nullptr; }

 private:
  std::vector<Entry> entries_;
  std::optional<Entry> pending_;
};

}  // namespace rv
