// The arc functions a seeded run relies on: the nearest float to the exact angle wherever the
// double-precision library agrees, the quadrants and signed zeros of std::atan2, and the inputs on
// which C libraries' float versions round the other way (and x86-64 and ARM disagree).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rv {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPiF = 3.14159265358979f;

float Ulps(float a, float b) {
  return std::fabs(a - b) / (std::nextafter(std::fabs(b), kInf) - std::fabs(b));
}

// Arguments from tiny to large, both signs, with the ends of [-1, 1] among them.
std::vector<float> Sweep(float limit) {
  std::vector<float> xs = {0.0f, -0.0f, 1e-30f, -1e-30f, 1.0f, -1.0f, std::nextafter(1.0f, 0.0f)};
  for (int i = 0; i <= 20000; ++i) xs.push_back(limit * (static_cast<float>(i) / 10000.0f - 1.0f));
  return xs;
}

TEST(ArcFunctions, WithinOneUlpOfTheDoublePrecisionAngleEverywhere) {
  for (float x : Sweep(1000.0f)) ASSERT_LE(Ulps(Atan(x), float(std::atan(double(x)))), 1.0f) << x;
  for (float x : Sweep(1.0f)) {
    ASSERT_LE(Ulps(Asin(x), float(std::asin(double(x)))), 1.0f) << x;
    ASSERT_LE(Ulps(Acos(x), float(std::acos(double(x)))), 1.0f) << x;
  }
  for (float y : Sweep(50.0f))
    for (float x : {-30.0f, -1.0f, -1e-3f, 1e-3f, 0.7f, 30.0f})
      ASSERT_LE(Ulps(Atan2(y, x), float(std::atan2(double(y), double(x)))), 1.0f) << y << ", " << x;
}

struct Edge {
  std::string name;
  std::function<float()> value;
  float expected;  // NaN: not a number expected
};

class ArcEdges : public ::testing::TestWithParam<Edge> {};

TEST_P(ArcEdges, AsTheCLibraryAnswers) {
  const Edge& e = GetParam();
  const float v = e.value();
  if (std::isnan(e.expected)) {
    EXPECT_TRUE(std::isnan(v)) << v;
  } else {
    EXPECT_FLOAT_EQ(v, e.expected);
    EXPECT_EQ(std::signbit(v), std::signbit(e.expected));
  }
}

const Edge kEdges[] = {
    {"atan2_plus_zero_over_plus_zero", [] { return Atan2(0.0f, 0.0f); }, 0.0f},
    {"atan2_minus_zero_over_plus_zero", [] { return Atan2(-0.0f, 0.0f); }, -0.0f},
    {"atan2_plus_zero_over_minus_zero", [] { return Atan2(0.0f, -0.0f); }, kPiF},
    {"atan2_minus_zero_over_minus_one", [] { return Atan2(-0.0f, -1.0f); }, -kPiF},
    {"atan2_up", [] { return Atan2(2.0f, 0.0f); }, kPiF / 2},
    {"atan2_down", [] { return Atan2(-2.0f, -0.0f); }, -kPiF / 2},
    {"atan2_third_quadrant", [] { return Atan2(-1.0f, -1.0f); }, -3 * kPiF / 4},
    {"atan2_second_quadrant", [] { return Atan2(1.0f, -1.0f); }, 3 * kPiF / 4},
    {"atan2_both_infinite", [] { return Atan2(-kInf, -kInf); }, -3 * kPiF / 4},
    {"atan2_nan", [] { return Atan2(kNaN, 1.0f); }, kNaN},
    {"atan_infinite", [] { return Atan(-kInf); }, -kPiF / 2},
    {"atan_minus_zero", [] { return Atan(-0.0f); }, -0.0f},
    {"asin_one", [] { return Asin(1.0f); }, kPiF / 2},
    {"asin_minus_one", [] { return Asin(-1.0f); }, -kPiF / 2},
    {"asin_beyond_one", [] { return Asin(1.0001f); }, kNaN},
    {"acos_one", [] { return Acos(1.0f); }, 0.0f},
    {"acos_minus_one", [] { return Acos(-1.0f); }, kPiF},
    {"acos_beyond_minus_one", [] { return Acos(-1.5f); }, kNaN},
};
INSTANTIATE_TEST_SUITE_P(Cases, ArcEdges, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<Edge>& i) { return i.param.name; });

TEST(ArcFunctions, RoundToNearestWhereCLibrariesFloatVersionsDoNot) {
  struct Exact {
    float got, nearest;
  };
  const Exact cases[] = {
      {Atan(-0x1.939bdp+3f), -0x1.7dde8ep+0f},
      {Atan(0x1.4066e8p+0f), 0x1.cb1806p-1f},
      {Atan(0x1.6c1b86p+1f), 0x1.3b9542p+0f},
      {Asin(0x1.607574p-1f), 0x1.84bfc2p-1f},
      {Asin(0x1.35358p-3f), 0x1.36655cp-3f},
      {Asin(0x1.05ef4p-1f), 0x1.12f64ep-1f},
      {Acos(-0x1.475e2p-1f), 0x1.21db2ap+1f},
      {Acos(-0x1.1d788p-2f), 0x1.da732ap+0f},
      {Acos(-0x1.881fd8p-1f), 0x1.38ba56p+1f},
      {Atan2(0x1.577f48p-1f, 0x1.abbfa4p+0f), 0x1.86fa3ep-2f},
      {Atan2(0x1.607574p-1f, 0x1.b03abap+0f), 0x1.8c6fdap-2f},
      {Atan2(0x1.68be7p-2f, 0x1.5a2f9cp+0f), 0x1.04f708p-2f},
  };
  for (const Exact& c : cases) EXPECT_EQ(c.got, c.nearest) << std::hexfloat << c.nearest;
}

}  // namespace
}  // namespace rv
