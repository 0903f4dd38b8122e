// The touch drive as a player's machine runs it, through the built game: a minute of summer1 with
// only widget presses goes well past half a kilometre, with or without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

ChildResult TouchRun(const TempDir& dir, const ChildEnvironment& env) {
  return RunChild({RoadvaneBinary(), "--data-dir", dir.path(), "--headless", "--scene", "summer1", "--drive",
                   "touch", "--seconds", "60"},
                  env);
}

TEST(TouchRun, AMinuteOfWidgetPressesDrivesWellPastHalfAKilometre) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  const ChildResult r = TouchRun(dir, {});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.lastOutLine();
  EXPECT_GT(report["distance_km"].get<double>(), 0.5) << r.lastOutLine();
  EXPECT_GT(report["touch"]["accel_presses"].get<int>(), 0);
  EXPECT_EQ(report["crashes"].get<int>(), 0);
}

TEST(TouchRun, WithoutASoundDeviceTheRunGoesOnSilentlyAndSaysSoOnce) {
  ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
  TempDir dir;
  // A backend that does not exist: OpenAL finds no device at all.
  const ChildResult r = TouchRun(dir, {{}, {"ALSOFT_DRIVERS=none-such"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.errLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no sound") != std::string::npos; }),
            1)
      << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.lastOutLine();
  EXPECT_GT(report["distance_km"].get<double>(), 0.5);
}

}  // namespace
}  // namespace rv::test
