#pragma once
// The game-over screen's chart of the run against the distance driven: the speed line; throttle up
// and brake down from a middle line; the revs and the gear; bands where the anti-lock, traction
// control and stability braking acted; marks where the car passed traffic by a hair. Its switch
// overlays the level's best run in another colour, with a legend, or takes it away. It is laid out
// by the screen's height under the game-over box, across the level's layout area.
#include <string>
#include <vector>

#include "platform/gui/Rect.h"
#include "play/ChartTexts.h"
#include "play/TelemetrySeries.h"
#include "ui/LayoutArea.h"

namespace rv {

class GuiContext;
class RunTelemetry;
struct GuiStyle;

class TelemetryChart {
 public:
  // Of the screen's height: where the chart's panel begins and ends.
  static constexpr float kTop = 0.555f;
  static constexpr float kBottom = 0.98f;

  const RunTelemetry* telemetry = nullptr;  // the run's; none: no chart
  ChartTexts texts;                         // in the run's language
  bool bestShown = false;                   // the best run is overlaid

  // px of the chart's text on a screen `screenHeight` high.
  static int FontSize(int screenHeight);
  // The chart's panel in `area`.
  static Rect Panel(const LayoutArea& area);
  // The chart, and its switch drawn in `switchStyle`; distances are labelled in `km`.
  void Draw(GuiContext& gui, const LayoutArea& area, const GuiStyle& switchStyle, const std::string& km);

 private:
  struct Scales;
  struct Lanes;
  struct Plot;
  using Samples = std::vector<TelemetrySample>;
  // Each lane with this run, and with the best run when it is overlaid (`best` not null).
  void SpeedLane(const Plot& plot, const Samples& run, const Samples* best) const;
  void PedalLane(const Plot& plot, const Samples& run, const Samples* best) const;
  void EngineLane(const Plot& plot, const Samples& run, const Samples* best) const;
  void AidLane(const Plot& plot, const Samples& run) const;
  void Legend(const Plot& plot, const Rect& r) const;
  void DistanceAxis(const Plot& plot, const std::string& km) const;
};

}  // namespace rv
