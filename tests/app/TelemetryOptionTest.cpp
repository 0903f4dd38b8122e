// --telemetry FILE from outside: a crash run that ends in the garage still writes its level's
// series, one that drove no level or cannot write the file says so after its report and exits 1.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Child.h"
#include "play/TelemetryCsv.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

class TelemetryOption : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set"; }
  ChildResult Roadvane(std::vector<std::string> args) {
    args.insert(args.begin(), {RoadvaneBinary(), "--headless", "--data-dir", dir_.path()});
    ChildResult r = RunChild(args);
    EXPECT_EQ(r.failure, "");
    return r;
  }
  TempDir dir_;
  std::string csv_ = dir_.path() + "/run.csv";
};

TEST_F(TelemetryOption, ACrashRunLeftForTheGarageWritesItsLevelsSeries) {
  const ChildResult r = Roadvane(
      {"--scene", "summer1", "--drive", "crash", "--seed", "3", "--set", "traff=3", "--telemetry", csv_});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "garage");
  std::ifstream in(csv_);
  std::vector<TelemetrySample> samples;
  std::string error;
  ASSERT_TRUE(ReadTelemetryCsv(in, samples, error)) << error;
  // The road counter's metres (hundreds in "metr") and the samples' metres driven agree.
  ASSERT_FALSE(samples.empty());
  EXPECT_NEAR(samples.back().distance, 100.0f * report["metr"].get<float>(), 150.0f);
}

TEST_F(TelemetryOption, NoLevelOrAnUnwritableFileIsSaidAfterTheReportAndExitsWithOne) {
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"--scene", "garage", "--frames", "10", "--telemetry", csv_},
       "roadvane: --telemetry: the run drove no level, so there is no telemetry to write to " + csv_},
      {{"--scene", "summer1", "--frames", "10", "--telemetry", dir_.path() + "/no/such/folder.csv"},
       "roadvane: --telemetry: " + dir_.path() +
           "/no/such/folder.csv cannot be written (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const ChildResult r = Roadvane(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(nlohmann::json::parse(r.lastOutLine(), nullptr, false).is_object())
        << "the report comes first";
    ASSERT_FALSE(r.errLines().empty());
    EXPECT_EQ(r.errLines().back(), c.said);
  }
}

}  // namespace
}  // namespace rv::test
