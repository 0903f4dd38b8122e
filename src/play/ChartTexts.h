#pragma once
// The texts of the game-over chart in the player's language.
#include <string>

namespace rv {

struct ChartTexts {
  std::string speed;     // caption of the speed line's lane, with its unit
  std::string throttle;  // the pedals' lane, in their colours
  std::string brake;
  std::string rpm;  // the engine's lane, in their colours
  std::string gear;
  std::string antiLock;  // the driver aids' lane, in their colours
  std::string tractionControl;
  std::string stabilityBraking;
  std::string nearMiss;   // the legend of the near misses' marks
  std::string thisRun;    // the legend of this run's lines
  std::string bestRun;    // the legend of the best run's lines, before its money
  std::string noBestRun;  // in the legend's place while the level has no best run
  std::string showBest;   // the switch, while the best run is not overlaid
  std::string hideBest;   // the switch, while it is
};

// The texts for a language code; any code but keys::kRussian and keys::kEnglish leaves them all empty.
ChartTexts LoadChartTexts(int lang);

}  // namespace rv
