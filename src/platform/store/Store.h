#pragma once
// The persistent key-value store: int, float or text values by key, each write durable at once,
// or a group of writes durable together.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

namespace rv {

// A value as it is stored: its kind is the alternative it holds.
using StoredValue = std::variant<int, float, std::string>;

class Store {
 public:
  // Opens (or creates) the store file in `directory`, creating the folder if needed. A file that
  // cannot be opened or is damaged is moved aside, and the newest backup that passes the checks (see
  // BackUp) takes its place, or the store starts empty when none does; one message says which.
  // A file that can be read but not written is read, and this run's changes stay in memory. When
  // none of that works (or a symbolic link stands where the file should be made) the store keeps
  // values in memory for this run only. Each case is said in the log, as is every row that cannot be
  // read as the kind it was saved as.
  explicit Store(const std::string& directory);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // A key that is absent, or stored as another kind, reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  // The value under `key` in whichever kind it was saved; empty when the key is absent or its row
  // cannot be read.
  std::optional<StoredValue> Get(const std::string& key) const;
  // Every key that reads as the kind it was saved as, with its value: a number or a text.
  nlohmann::json Contents() const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // The value in its own kind.
  void Set(const std::string& key, const StoredValue& value);
  // The value for the rest of this run only; the file keeps what it holds. A scripted run that
  // plays with settings of its own uses it, so the player's own survive however the run ends.
  void SetIntForThisRun(const std::string& key, int value);
  void SetStringForThisRun(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Runs `writes` as one group: the file gets all of its writes in one commit, or none of them.
  // Reads inside see the group's writes at once. When a write or the commit fails, or `writes`
  // throws, the store is left as it was before the group, in the file and for this run, and the
  // exception goes on; false then (the log says why), true once the group is saved. A group inside
  // another joins it: an exception undoes the inner group alone, a failed write fails the outermost
  // one, and only the outermost commits.
  bool Transaction(const std::function<void()>& writes);

  // Copies the file as it stands, with SQLite's online backup, into the folder "backups" beside it as
  // the newest of the three kept there; the oldest goes. False when there is no file to copy (the
  // store runs in memory), inside a group (the copy would hold half of it), or when the copy cannot
  // be made, which leaves the earlier copies as they were and says why in one warning.
  bool BackUp();

  // Where the file lives; empty when the store runs in memory.
  const std::string& path() const;
  // The default folder: $XDG_DATA_HOME/roadvane, else ~/.local/share/roadvane, else ./roadvane-data
  // (said in the log) when neither variable is set.
  static std::string DefaultDirectory();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rv
