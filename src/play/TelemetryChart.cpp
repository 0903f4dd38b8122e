#include "play/TelemetryChart.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/Painter.h"
#include "play/LevelTexts.h"
#include "play/RunTelemetry.h"
#include "ui/ScreenKit.h"

namespace rv {

namespace {

// Of the screen's height.
constexpr float kFontDivisor = 42.0f;
constexpr float kMargin = 0.03f;  // between the panel and the layout area's sides
constexpr float kPadding = 0.012f;
constexpr float kHeader = 0.045f;  // the legend and the switch
constexpr float kGutter = 0.25f;   // the lanes' captions, left of the plot
constexpr float kSwitchWidth = 0.32f;
constexpr float kSpeedLane = 0.15f;
constexpr float kPedalLane = 0.05f;
constexpr float kEngineLane = 0.05f;
constexpr float kAidLane = 0.036f;  // three rows, one an aid
constexpr float kAxis = 0.03f;      // the distances under the lanes
constexpr float kGap = 0.01f;
constexpr float kMark = 0.016f;        // a near miss's mark
constexpr float kScaleInset = 0.006f;  // the scale's figures from the plot's left edge
constexpr float kScaleWidth = 0.08f;   // what they take, on the panel's colour over the lines
// px.
constexpr float kLine = 2.0f;
constexpr float kThinLine = 1.0f;
constexpr float kRounding = 14.0f;
constexpr float kNarrowestBand = 2.0f;  // an aid that acted for one sample still shows

constexpr float kSpeedStep = 50.0f;  // km/h between the speed lane's grid lines
constexpr float kRpmStep = 1000.0f;  // rpm the engine lane's scale is rounded up to
constexpr float kMetresPerKm = 1000.0f;
constexpr int kMostTicks = 8;  // distances labelled under the lanes
constexpr float kTickLabelReach =
    0.05f;  // of H, half a distance's label: one closer to the end is not written
constexpr float kTickSteps[] = {100.0f,  200.0f,   500.0f,   1000.0f, 2000.0f,
                                5000.0f, 10000.0f, 20000.0f, 50000.0f};
constexpr int kAids = 3;
constexpr float kGearSpacing = 1.2f;  // fonts between two gears' figures: a closer change is not written

const Color kPanelColor{0.04f, 0.06f, 0.1f, 0.86f};
const Color kGrid{1.0f, 1.0f, 1.0f, 0.12f};
const Color kCaption{0.8f, 0.88f, 1.0f, 1.0f};
const Color kThisRun{0.45f, 0.8f, 1.0f, 1.0f};
const Color kBestRun{1.0f, 0.35f, 0.85f, 1.0f};
const Color kThrottle{0.3f, 0.9f, 0.4f, 0.9f};
const Color kBrake{1.0f, 0.3f, 0.25f, 0.9f};
const Color kRpm{1.0f, 0.7f, 0.2f, 1.0f};
const Color kGear{0.92f, 0.92f, 0.92f, 1.0f};
const Color kScaleBack{0.04f, 0.06f, 0.1f, 0.8f};
const Color kAidColors[kAids] = {
    {0.2f, 0.9f, 0.9f, 0.9f}, {1.0f, 0.55f, 0.1f, 0.9f}, {0.72f, 0.48f, 1.0f, 0.9f}};
const Color kNearMiss{1.0f, 0.88f, 0.2f, 1.0f};

using Samples = std::vector<TelemetrySample>;

float RoundUp(float value, float step) { return std::max(step, std::ceil(value / step) * step); }

// Where `distance` lies across `lane`, a run of `xMax` m filling it.
float X(const Rect& lane, float xMax, float distance) { return lane.min.x + distance / xMax * lane.size().x; }

// Where `value` lies up `lane`: 0 at its bottom, `top` at its top.
float Y(const Rect& lane, float value, float top) {
  return lane.max.y - clamp01(value / top) * lane.size().y;
}

// For each sample, the stretch of the lane between the sample before and it.
template <class Each>
void Stretches(const Samples& samples, const Rect& lane, float xMax, Each each) {
  float from = lane.min.x;
  for (const TelemetrySample& s : samples) {
    const float to = X(lane, xMax, s.distance);
    each(s, from, to);
    from = to;
  }
}

template <class Value>
std::vector<Vec2> Line(const Samples& samples, const Rect& lane, float xMax, Value value) {
  std::vector<Vec2> points;
  points.reserve(samples.size());
  for (const TelemetrySample& s : samples) points.emplace_back(X(lane, xMax, s.distance), value(s));
  return points;
}

// A triangle at `x` on the lane's edge, pointing into it: down from the top, up from the bottom.
void Mark(Painter& painter, float x, float edge, float size, const Color& color) {
  painter.FillConvex({{x - size, edge}, {x + size, edge}, {x, edge + 2.0f * size}}, color);
}

// The gear as the lever shows it.
std::string GearName(int gear) { return gear > 0 ? std::to_string(gear) : gear == 0 ? "N" : "R"; }

}  // namespace

// The ranges the chart's lanes show: this run's, and the best run's while it is overlaid.
struct TelemetryChart::Scales {
  float distance = 0.0f;  // m across the lanes
  float speed = 0.0f;     // km/h at the speed lane's top
  float rpm = 0.0f;       // at the engine lane's top

  void Take(const Samples& samples) {
    for (const TelemetrySample& s : samples) {
      distance = std::max(distance, s.distance);
      speed = std::max(speed, s.speed);
      rpm = std::max(rpm, s.rpm);
    }
  }
  void Round() {
    distance = std::max(distance, kTickSteps[0]);
    speed = RoundUp(speed, kSpeedStep);
    rpm = RoundUp(rpm, kRpmStep);
  }
};

// The chart's parts, top to bottom; each lane spans the plot's width, its caption the gutter's.
struct TelemetryChart::Lanes {
  Rect panel, header, speed, pedals, engine, aids, axis;
  float gutterLeft = 0.0f;

  Lanes(const Rect& panel, float H) : panel(panel) {
    const float left = panel.min.x + kPadding * H, right = panel.max.x - kPadding * H;
    gutterLeft = left;
    float y = panel.min.y + kPadding * H;
    header = Rect::XYWH(left, y, right - left, kHeader * H);
    y += (kHeader + kGap) * H;
    const float plotLeft = left + kGutter * H;
    auto next = [&](float height) {
      const Rect lane = Rect::XYWH(plotLeft, y, right - plotLeft, height * H);
      y += (height + kGap) * H;
      return lane;
    };
    speed = next(kSpeedLane);
    pedals = next(kPedalLane);
    engine = next(kEngineLane);
    aids = next(kAidLane);
    y -= kGap * H;
    axis = next(kAxis);
  }
  // Where the caption of `lane` goes.
  Rect Gutter(const Rect& lane) const {
    return Rect{Vec2(gutterLeft, lane.min.y), Vec2(lane.min.x, lane.max.y)};
  }
};

// What every lane is drawn with.
struct TelemetryChart::Plot {
  Painter& painter;
  const Lanes& lanes;
  const Scales& scales;
  float font;  // px
  float H;     // px, the screen's height

  float X(const Rect& lane, float distance) const { return rv::X(lane, scales.distance, distance); }
  template <class Value>
  std::vector<Vec2> Line(const Samples& samples, const Rect& lane, Value value) const {
    return rv::Line(samples, lane, scales.distance, value);
  }
  template <class Each>
  void Stretches(const Samples& samples, const Rect& lane, Each each) const {
    rv::Stretches(samples, lane, scales.distance, each);
  }
  // The figure at the top of `lane`'s scale, inside the plot where the lines may pass under it.
  void ScaleTop(const Rect& lane, float top) const {
    const Rect r = Rect::XYWH(lane.min.x + kScaleInset * H, lane.min.y, kScaleWidth * H, font);
    painter.FillRect(Rect{lane.min, Vec2(r.max.x, r.max.y)}, kScaleBack);
    painter.DrawText(r, ShortFloat(top), font, kCaption, TextAlign::Left);
  }
  void Caption(const Rect& lane, const std::vector<TextRun>& runs) const {
    painter.DrawRuns(lanes.Gutter(lane), runs, font, TextAlign::Left);
  }
};

int TelemetryChart::FontSize(int screenHeight) {
  return Readable(static_cast<int>(static_cast<float>(screenHeight) / kFontDivisor), screenHeight);
}

Rect TelemetryChart::Panel(const LayoutArea& area) {
  const float H = static_cast<float>(area.ScreenHeight);
  const float left = static_cast<float>(area.AreaLeft) + kMargin * H;
  const float width = static_cast<float>(area.ScreenWidth) - 2.0f * kMargin * H;
  return Rect::XYWH(left, kTop * H, width, (kBottom - kTop) * H);
}

void TelemetryChart::Draw(GuiContext& gui, const LayoutArea& area, const GuiStyle& switchStyle,
                          const std::string& km) {
  if (!telemetry) return;
  const float H = static_cast<float>(area.ScreenHeight);
  const Lanes lanes(Panel(area), H);
  const Rect switchRect{Vec2(lanes.header.max.x - kSwitchWidth * H, lanes.header.min.y), lanes.header.max};
  if (gui.Button(switchRect, bestShown ? texts.hideBest : texts.showBest, switchStyle))
    bestShown = !bestShown;

  const Samples& run = telemetry->series().samples();
  const Samples* best = bestShown && telemetry->best() ? &telemetry->best()->samples : nullptr;
  Scales scales;
  scales.Take(run);
  if (best) scales.Take(*best);
  scales.Round();

  Painter painter(gui);
  const Plot plot{painter, lanes, scales, static_cast<float>(FontSize(area.ScreenHeight)), H};
  painter.FillRect(lanes.panel, kPanelColor, kRounding);
  Legend(plot, Rect{lanes.header.min, Vec2(switchRect.min.x, lanes.header.max.y)});
  DistanceAxis(plot, km);
  PedalLane(plot, run, best);
  EngineLane(plot, run, best);
  AidLane(plot, run);
  SpeedLane(plot, run, best);
}

void TelemetryChart::SpeedLane(const Plot& plot, const Samples& run, const Samples* best) const {
  const Rect& lane = plot.lanes.speed;
  for (float v = kSpeedStep; v <= plot.scales.speed; v += kSpeedStep) {
    const float y = Y(lane, v, plot.scales.speed);
    plot.painter.FillRect(Rect{Vec2(lane.min.x, y), Vec2(lane.max.x, y + kThinLine)}, kGrid);
  }
  const auto speedOf = [&](const TelemetrySample& s) { return Y(lane, s.speed, plot.scales.speed); };
  const float mark = kMark * plot.H;
  // The best run's marks point up from the lane's bottom, this run's down from its top.
  if (best) {
    plot.painter.StrokeLine(plot.Line(*best, lane, speedOf), kBestRun, kLine);
    for (const TelemetrySample& s : *best)
      if (s.nearMisses > 0) Mark(plot.painter, plot.X(lane, s.distance), lane.max.y, -mark, kBestRun);
  }
  plot.painter.StrokeLine(plot.Line(run, lane, speedOf), kThisRun, kLine);
  for (const TelemetrySample& s : run)
    if (s.nearMisses > 0) Mark(plot.painter, plot.X(lane, s.distance), lane.min.y, mark, kNearMiss);
  plot.ScaleTop(lane, plot.scales.speed);
  plot.Caption(lane, {{texts.speed, kCaption}});
}

void TelemetryChart::PedalLane(const Plot& plot, const Samples& run, const Samples* best) const {
  // Throttle up from the middle, brake down from it.
  const Rect& lane = plot.lanes.pedals;
  const float middle = lane.center().y, half = 0.5f * lane.size().y;
  plot.Stretches(run, lane, [&](const TelemetrySample& s, float from, float to) {
    plot.painter.FillRect(Rect{Vec2(from, middle - s.throttle * half), Vec2(to, middle)}, kThrottle);
    plot.painter.FillRect(Rect{Vec2(from, middle), Vec2(to, middle + s.brake * half)}, kBrake);
  });
  if (best) {
    const auto throttle = [&](const TelemetrySample& s) { return middle - s.throttle * half; };
    const auto brake = [&](const TelemetrySample& s) { return middle + s.brake * half; };
    plot.painter.StrokeLine(plot.Line(*best, lane, throttle), kBestRun, kThinLine);
    plot.painter.StrokeLine(plot.Line(*best, lane, brake), kBestRun, kThinLine);
  }
  plot.Caption(lane, {{texts.throttle, kThrottle}, {" · ", kCaption}, {texts.brake, kBrake}});
}

void TelemetryChart::EngineLane(const Plot& plot, const Samples& run, const Samples* best) const {
  // The revs as a line; the gear written where it changes, unless that is too close to the last.
  const Rect& lane = plot.lanes.engine;
  const auto rpmOf = [&](const TelemetrySample& s) { return Y(lane, s.rpm, plot.scales.rpm); };
  if (best) plot.painter.StrokeLine(plot.Line(*best, lane, rpmOf), kBestRun, kThinLine);
  plot.painter.StrokeLine(plot.Line(run, lane, rpmOf), kRpm, kLine);
  const Rect lower{Vec2(lane.min.x, lane.center().y), lane.max};
  float written = std::numeric_limits<float>::lowest();
  int last = INT_MIN;
  for (const TelemetrySample& s : run) {
    const float x = plot.X(lane, s.distance);
    if (s.gear == last || x < written + kGearSpacing * plot.font) continue;
    plot.painter.DrawText(Rect{Vec2(x, lower.min.y), Vec2(lane.max.x, lower.max.y)}, GearName(s.gear),
                          plot.font, kGear, TextAlign::Left);
    written = x;
    last = s.gear;
  }
  plot.ScaleTop(lane, plot.scales.rpm);
  plot.Caption(lane, {{texts.rpm, kRpm}, {" · ", kCaption}, {texts.gear, kGear}});
}

void TelemetryChart::AidLane(const Plot& plot, const Samples& run) const {
  // A row each, banded where the aid acted.
  const Rect& lane = plot.lanes.aids;
  const float row = lane.size().y / kAids;
  plot.Stretches(run, lane, [&](const TelemetrySample& s, float from, float to) {
    const bool acted[kAids] = {s.antiLock, s.tractionControl, s.stabilityBraking};
    for (int i = 0; i < kAids; ++i) {
      if (!acted[i]) continue;
      const float top = lane.min.y + static_cast<float>(i) * row;
      plot.painter.FillRect(
          Rect{Vec2(std::min(from, to - kNarrowestBand), top), Vec2(to, top + row - kThinLine)},
          kAidColors[i]);
    }
  });
  plot.Caption(lane, {{texts.antiLock, kAidColors[0]},
                      {" · ", kCaption},
                      {texts.tractionControl, kAidColors[1]},
                      {" · ", kCaption},
                      {texts.stabilityBraking, kAidColors[2]}});
}

void TelemetryChart::Legend(const Plot& plot, const Rect& r) const {
  std::vector<TextRun> runs = {{texts.thisRun, kThisRun}, {"   ", kCaption}, {texts.nearMiss, kNearMiss}};
  if (bestShown) {
    runs.push_back({"   ", kCaption});
    if (telemetry->best())
      runs.push_back({texts.bestRun + std::to_string(telemetry->best()->money), kBestRun});
    else
      runs.push_back({texts.noBestRun, kCaption});
  }
  plot.painter.DrawRuns(r, runs, plot.font, TextAlign::Left);
}

void TelemetryChart::DistanceAxis(const Plot& plot, const std::string& km) const {
  const Lanes& lanes = plot.lanes;
  const float distance = plot.scales.distance;
  float step = kTickSteps[std::size(kTickSteps) - 1];
  for (float s : kTickSteps)
    if (distance / s <= kMostTicks) {
      step = s;
      break;
    }
  const float labelWidth = kGutter * plot.H;
  for (float d = step; d <= distance; d += step) {
    const float x = plot.X(lanes.axis, d);
    plot.painter.FillRect(Rect{Vec2(x, lanes.speed.min.y), Vec2(x + kThinLine, lanes.aids.max.y)}, kGrid);
    if (x + kTickLabelReach * plot.H > lanes.axis.max.x) continue;
    const Rect label = Rect::XYWH(x - 0.5f * labelWidth, lanes.axis.min.y, labelWidth, lanes.axis.size().y);
    plot.painter.DrawText(label, ShortFloat(d / kMetresPerKm) + " " + km, plot.font, kCaption,
                          TextAlign::Center);
  }
}

}  // namespace rv
