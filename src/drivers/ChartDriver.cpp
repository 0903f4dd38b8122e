#include "drivers/ChartDriver.h"

#include "play/RunController.h"
#include "play/RunTelemetry.h"

namespace rv::drivers {

ChartDriver::ChartDriver() : CrashDriver(UntilGameOver{}) {
  AddStep(Hold(kGameOverPictureFrames));  // the crash is felt before the chart shows
  AddStep(Note([this](RunController& run, nlohmann::json& seen) {
    seen["chart_samples"] =
        run.screens.chart.telemetry ? run.screens.chart.telemetry->series().samples().size() : 0;
    if (!run.screens.chart.telemetry) Fail("the game-over screen has no chart");
  }));
  AddStep(Tap([this] { return run() ? run()->screens.chart.texts.showBest : std::string(); }));
  AddStep(Note([this](RunController& run, nlohmann::json& seen) {
    const TelemetryChart& chart = run.screens.chart;
    seen["chart_best_shown"] = chart.bestShown;
    const auto& best = chart.telemetry->best();
    seen["chart_best_money"] = best ? nlohmann::json(best->money) : nlohmann::json();
    if (!chart.bestShown) Fail("the chart's switch did not overlay the best run");
    overlaidFrames_ = 0;
  }));
  AddStep(Hold(kOverlaidPictureFrames));
}

void ChartDriver::Frame(Engine& engine) {
  if (overlaidFrames_ >= 0) ++overlaidFrames_;
  CrashDriver::Frame(engine);
}

}  // namespace rv::drivers
