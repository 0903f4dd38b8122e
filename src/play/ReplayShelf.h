#pragma once
// The data folder's "replays": each level's runs, numbered in the order they were driven
// ("summer1-000012.rvreplay"). The best run of a level by money stays; of the others only the
// newest are kept, up to the stored cap. Names are made here from the level's own name and a
// number, never from anything read.
#include <optional>
#include <string>
#include <vector>

#include "play/ReplayFile.h"

namespace rv {

class Store;

namespace replay_shelf {

inline constexpr const char* kFolder = "replays";
inline constexpr const char* kExtension = ".rvreplay";

// The folder beside the store's file; empty when the store runs in memory.
std::string FolderOf(const Store& store);
// The path the next run of `level` is saved under.
std::string NextPath(const std::string& folder, const std::string& level);
// The level's best run by money (the earlier of equals). A file that cannot be read is named in one
// warning and skipped.
std::optional<Replay> Best(const std::string& folder, const std::string& level);
// Removes the level's runs beyond `cap`, oldest first, never the best.
void Rotate(const std::string& folder, const std::string& level, int cap);

}  // namespace replay_shelf

}  // namespace rv
