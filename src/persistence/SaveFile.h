#pragma once
// The player's progress and settings as one readable JSON file, to keep or to carry to another
// machine, and the way back: a file replaces the store only when every entry in it is one the game
// itself would have saved, so a damaged or foreign file changes nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace rv {

class Store;

// The keys each car keeps, which only the catalogue knows: the flag that it is bought, and the key
// of its purchase record (with the counts of its options), which also begins its mileage and paint
// keys.
struct SavedCars {
  struct Tuning {
    std::string key;
    size_t wheelSets = 0;
    size_t stages = 0;
  };
  std::vector<std::string> boughtFlags;  // in the garage's order, which "select" indexes
  std::vector<Tuning> tunings;
};

namespace save_file {

// {"game": "roadvane", "version": 1, "keys": {NAME: {"kind": "int"|"float"|"text", "value": ...}}}
inline constexpr int kVersion = 1;
inline constexpr size_t kMaxBytes = 1024 * 1024;
// The file the garage writes and reads, in the data folder: a phone has no file dialog.
inline constexpr const char* kFileName = "roadvane-save.json";

// Writes every key of the store that the game knows, each with its kind, to `path`. A stored value
// the game would not take back (an unknown key, a value out of its range) is left out, each said in
// one warning. The number of keys written, or -1 with the reason in `error`.
int Export(const Store& store, const SavedCars& cars, const std::string& path, std::string& error);

// Reads `path` whole and checks every entry (its key, kind, range, and the records in it); when all
// is sound, backs the store up and replaces its contents with the file's in one group. The number of
// keys read, or -1 with the first fault in `error` (one line) and the store unchanged.
int Import(Store& store, const SavedCars& cars, const std::string& path, std::string& error);

}  // namespace save_file

}  // namespace rv
