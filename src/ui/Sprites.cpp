#include "ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gui/Image.h"

namespace rv {

namespace {

using Shape = Sprite::Shape;

Shape Quad(float x0, float y0, float x1, float y1, const Color& c) {
  return Shape{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c};
}

// A regular polygon of `sides` corners around (cx, cy), of radius r (0..1 of the sprite).
Shape Disc(float cx, float cy, float r, const Color& c, int sides = 16) {
  Shape s{{}, c};
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    s.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return s;
}

// A picture of shapes only, with nothing behind them.
std::shared_ptr<Sprite> Shapes() {
  auto s = std::make_shared<Sprite>();
  s->fill = Color(0.0f);
  return s;
}

constexpr int kSpinnerDots = 10;
constexpr int kShackleBars = 9;
constexpr int kDotSides = 20;

// The backdrop's road: its middle, where it meets the hills and where it leaves the picture, and
// its half widths there per lane.
constexpr float kRoadMiddle = 0.5f;
constexpr float kHorizon = 0.62f;
constexpr float kRoadHalfBase = 0.08f;      // at the bottom edge: verges
constexpr float kRoadHalfPerLane = 0.055f;  // and each lane
constexpr float kFarShare = 0.1f;           // of that width, at the horizon
constexpr float kHillHalf = 0.16f;          // a hill's half width
constexpr float kLineHalf = 0.006f;         // a lane line's half width at the bottom edge
constexpr float kDashes[][2] = {{0.66f, 0.74f}, {0.8f, 0.92f}};  // the dashes of a lane line, down

// A strip of the road at `across` (-1..1 of its half width) from `y0` down to `y1`, `half` wide at
// the bottom edge; the road narrows towards the horizon.
Shape RoadStrip(float across, float y0, float y1, float roadHalf, float half, const Color& c) {
  const auto at = [&](float y, float offset) {
    const float scale = kFarShare + (1.0f - kFarShare) * (y - kHorizon) / (1.0f - kHorizon);
    return Vec2(kRoadMiddle + (across * roadHalf + offset) * scale, y);
  };
  return Shape{{at(y0, -half), at(y0, half), at(y1, half), at(y1, -half)}, c};
}

}  // namespace

std::shared_ptr<const Sprite> PadlockSprite() {
  auto s = Shapes();
  const Color steel{0.78f, 0.78f, 0.8f, 1.0f};
  const Color brass{0.95f, 0.72f, 0.2f, 1.0f};
  // The shackle: a half ring of short bars over the body.
  constexpr float cx = 0.5f, cy = 0.45f, outer = 0.3f, inner = 0.2f;
  for (int i = 0; i < kShackleBars; ++i) {
    const float a0 = kPi + kPi * static_cast<float>(i) / kShackleBars;
    const float a1 = kPi + kPi * static_cast<float>(i + 1) / kShackleBars;
    s->shapes.push_back(Shape{{{cx + outer * std::cos(a0), cy + outer * std::sin(a0)},
                               {cx + outer * std::cos(a1), cy + outer * std::sin(a1)},
                               {cx + inner * std::cos(a1), cy + inner * std::sin(a1)},
                               {cx + inner * std::cos(a0), cy + inner * std::sin(a0)}},
                              steel});
  }
  s->shapes.push_back(Quad(0.2f, 0.45f, 0.3f, 0.55f, steel));
  s->shapes.push_back(Quad(0.7f, 0.45f, 0.8f, 0.55f, steel));
  s->shapes.push_back(Quad(0.12f, 0.52f, 0.88f, 0.98f, brass));
  s->shapes.push_back(Disc(0.5f, 0.7f, 0.07f, {0.2f, 0.14f, 0.05f, 1.0f}, 10));
  s->shapes.push_back(Quad(0.47f, 0.72f, 0.53f, 0.86f, {0.2f, 0.14f, 0.05f, 1.0f}));
  return s;
}

std::shared_ptr<const Sprite> SpinnerSprite() {
  auto s = Shapes();
  for (int i = 0; i < kSpinnerDots; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kSpinnerDots;
    const float fade = 0.25f + 0.75f * static_cast<float>(i) / (kSpinnerDots - 1);
    s->shapes.push_back(
        Disc(0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a), 0.08f, {1.0f, 1.0f, 1.0f, fade}, 10));
  }
  return s;
}

std::shared_ptr<const Sprite> ArrowSprite(bool right) {
  auto s = Shapes();
  const auto x = [right](float v) { return right ? 1.0f - v : v; };
  s->shapes.push_back(Shape{{{x(0.15f), 0.5f}, {x(0.75f), 0.1f}, {x(0.75f), 0.9f}}, kWhite});
  return s;
}

std::shared_ptr<const Sprite> BackdropSprite(Backdrop kind, int lanes) {
  struct Look {
    Color skyTop, skyLow, ground, road, hill;
  };
  const Look summer{{0.2f, 0.42f, 0.8f, 1.0f},
                    {0.65f, 0.8f, 0.95f, 1.0f},
                    {0.25f, 0.5f, 0.2f, 1.0f},
                    {0.22f, 0.22f, 0.24f, 1.0f},
                    {0.2f, 0.4f, 0.22f, 1.0f}};
  const Look winter{{0.45f, 0.55f, 0.7f, 1.0f},
                    {0.85f, 0.88f, 0.93f, 1.0f},
                    {0.92f, 0.94f, 0.97f, 1.0f},
                    {0.4f, 0.42f, 0.46f, 1.0f},
                    {0.75f, 0.8f, 0.88f, 1.0f}};
  const Look bonus{{0.3f, 0.12f, 0.35f, 1.0f},
                   {0.98f, 0.55f, 0.25f, 1.0f},
                   {0.35f, 0.3f, 0.22f, 1.0f},
                   {0.18f, 0.17f, 0.2f, 1.0f},
                   {0.45f, 0.25f, 0.3f, 1.0f}};
  const Look& l = kind == Backdrop::Summer ? summer : kind == Backdrop::Winter ? winter : bonus;
  auto s = Shapes();
  s->shapes.push_back(Quad(0.0f, 0.0f, 1.0f, 0.35f, l.skyTop));
  s->shapes.push_back(Quad(0.0f, 0.35f, 1.0f, 0.62f, l.skyLow));
  for (int i = 0; i < 5; ++i) {
    const float x = 0.1f + 0.2f * static_cast<float>(i);
    // The outer hills end at the picture's edges, at the height they have there.
    const float peak = 0.46f + 0.03f * static_cast<float>(i % 2);
    const auto foot = [&](float dx) {
      const float fx = std::clamp(x + dx, 0.0f, 1.0f);
      return Vec2(fx, peak + (kHorizon - peak) * std::fabs(fx - x) / kHillHalf);
    };
    s->shapes.push_back(Shape{{foot(-kHillHalf), {x, peak}, foot(kHillHalf)}, l.hill});
  }
  s->shapes.push_back(Quad(0.0f, kHorizon, 1.0f, 1.0f, l.ground));
  const int n = std::max(lanes, 1);
  const float roadHalf = kRoadHalfBase + kRoadHalfPerLane * static_cast<float>(n);
  s->shapes.push_back(RoadStrip(0.0f, kHorizon, 1.0f, roadHalf, roadHalf, l.road));
  // A dashed line between lanes, a solid one down the middle where the directions part.
  for (int k = 1; k < n; ++k) {
    const float lanesShare = kRoadHalfPerLane * static_cast<float>(n) / roadHalf;  // the verges aside
    const float across = (2.0f * static_cast<float>(k) / static_cast<float>(n) - 1.0f) * lanesShare;
    if (2 * k == n) {
      s->shapes.push_back(RoadStrip(across, kHorizon, 1.0f, roadHalf, kLineHalf, kWhite));
      continue;
    }
    for (const auto& dash : kDashes)
      s->shapes.push_back(RoadStrip(across, dash[0], dash[1], roadHalf, kLineHalf, kWhite));
  }
  return s;
}

std::shared_ptr<const Sprite> CheckSprite() {
  auto s = Shapes();
  s->shapes.push_back({{{0.12f, 0.52f}, {0.26f, 0.38f}, {0.46f, 0.6f}, {0.38f, 0.76f}}, kWhite});
  s->shapes.push_back({{{0.38f, 0.76f}, {0.3f, 0.62f}, {0.74f, 0.16f}, {0.88f, 0.3f}}, kWhite});
  return s;
}

std::shared_ptr<const Sprite> DotSprite() {
  auto s = Shapes();
  s->shapes.push_back(Disc(0.5f, 0.5f, 0.5f, kWhite, kDotSides));
  return s;
}

std::shared_ptr<const Sprite> FrameSprite() {
  auto s = std::make_shared<Sprite>();
  s->rounding = 0.12f;
  s->outline = 0.03f;
  return s;
}

std::shared_ptr<const Sprite> IconSprite() {
  auto s = std::make_shared<Sprite>(*BackdropSprite(Backdrop::Summer));
  s->rounding = 0.18f;
  const Color paint{0.95f, 0.72f, 0.08f, 1.0f};  // the small hatch's factory paint
  const Color dark{0.08f, 0.08f, 0.1f, 1.0f};
  const Color glass{0.35f, 0.45f, 0.55f, 1.0f};
  const Color lamp{0.85f, 0.1f, 0.08f, 1.0f};
  // The hatch from behind, on the road's near half.
  s->shapes.push_back(Quad(0.3f, 0.83f, 0.4f, 0.92f, dark));  // wheels
  s->shapes.push_back(Quad(0.6f, 0.83f, 0.7f, 0.92f, dark));
  s->shapes.push_back(Shape{{{0.36f, 0.6f}, {0.64f, 0.6f}, {0.69f, 0.7f}, {0.31f, 0.7f}}, paint});  // cabin
  s->shapes.push_back(Shape{{{0.38f, 0.62f}, {0.62f, 0.62f}, {0.66f, 0.69f}, {0.34f, 0.69f}}, glass});
  s->shapes.push_back(Quad(0.27f, 0.7f, 0.73f, 0.86f, paint));  // body
  s->shapes.push_back(Quad(0.29f, 0.73f, 0.36f, 0.77f, lamp));
  s->shapes.push_back(Quad(0.64f, 0.73f, 0.71f, 0.77f, lamp));
  s->shapes.push_back(Quad(0.43f, 0.78f, 0.57f, 0.82f, dark));  // number plate
  return s;
}

}  // namespace rv
