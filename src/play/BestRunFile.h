#pragma once
// The best run of a level by the money it earned, kept for the game-over chart to compare with: its
// money and its telemetry, in a small file of the data folder's "replays" folder that the game
// names by the level's scene index alone. A file that is damaged, cut short or not one of these is
// said in one warning and read as no best run; the next run then takes its place.
#include <optional>
#include <string>
#include <vector>

#include "play/TelemetrySeries.h"

namespace rv {

struct BestRun {
  int money = 0;  // what the run earned
  std::vector<TelemetrySample> samples;
};

class BestRunFile {
 public:
  // The file of the level with scene index `level` in the replays' folder `folder`.
  BestRunFile(const std::string& folder, int level);

  // The run kept; none when there is none yet, or when the file will not read (said once).
  std::optional<BestRun> Load() const;
  // Keeps `run` in place of `best` when there is none or it earned more. False when it is not
  // better, or when it could not be written (said in a warning; the file kept before stays whole).
  bool KeepIfBetter(const BestRun& run, const std::optional<BestRun>& best) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace rv
