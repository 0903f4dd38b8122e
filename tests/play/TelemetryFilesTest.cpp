// The telemetry as CSV, whatever the locale, and the level's best run: kept only when better, and
// a damaged or foreign file read as no best run, said once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "play/BestRunFile.h"
#include "play/TelemetryCsv.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv::test {
namespace {

std::vector<TelemetrySample> ThreeSamples() {
  return {{5.0087695f, 23.899113f, 1.0f, 0.0f, 1, 3069.6077f, false, false, false, 0},
          {10.5f, 35.25f, 0.12f, 0.0f, 2, 4579.7617f, false, true, true, 2},
          {15.125f, 20.0f, 0.0f, 0.77f, -1, 900.0f, true, false, false, 0}};
}

// A comma for the decimal point, as much of Europe writes numbers.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

class CommaLocale {
 public:
  CommaLocale() : saved_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {}
  ~CommaLocale() { std::locale::global(saved_); }

 private:
  std::locale saved_;
};

TEST(TelemetryCsv, RowsReadBackAsTheyWereWithPointsWhateverTheLocale) {
  std::stringstream text;
  {
    CommaLocale comma;
    std::stringstream written;  // takes the comma locale
    WriteTelemetryCsv(written, ThreeSamples());
    text.str(written.str());
  }
  std::string header, first;
  std::getline(text, header);
  std::getline(text, first);
  EXPECT_EQ(header, kTelemetryHeader);
  EXPECT_EQ(first, "5.0087695,23.899113,1,0,1,3069.6077,0,0,0,0");
  text.seekg(0);
  std::vector<TelemetrySample> read;
  std::string error;
  ASSERT_TRUE(ReadTelemetryCsv(text, read, error)) << error;
  EXPECT_EQ(read, ThreeSamples());
}

TEST(TelemetryCsv, AnythingButWhatWasWrittenIsRefusedNamingTheLine) {
  const std::string header = std::string(kTelemetryHeader) + "\n";
  const std::string good = "5,20,1,0,1,3000,0,0,0,0\n";
  struct Case {
    std::string text;
    std::string error;
  };
  for (const Case& c : {
           Case{"distance,speed\n" + good, "its column line is not the telemetry's"},
           Case{header + good + "10,20,1,0,1,3000,0,0,0\n", "line 3 is not a sample of a run"},
           Case{header + good + "4,20,1,0,1,3000,0,0,0,0\n", "line 3 is not a sample of a run"},
           Case{header + "5,20,1.5,0,1,3000,0,0,0,0\n", "line 2 is not a sample of a run"},
           Case{header + "5,nan,1,0,1,3000,0,0,0,0\n", "line 2 is not a sample of a run"},
           Case{header + "5,20,1,0,1,3000,2,0,0,0\n", "line 2 is not a sample of a run"},
           Case{header + "5,20,1,0,1,3000x,0,0,0,0\n", "line 2 is not a sample of a run"},
           Case{header + "5,2,0,1,0,1,3000,0,0,0,0\n", "line 2 is not a sample of a run"},
       }) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    std::vector<TelemetrySample> read;
    std::string error;
    EXPECT_FALSE(ReadTelemetryCsv(in, read, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(read.empty());
  }
}

class BestRuns : public ::testing::Test {
 protected:
  BestRun Run(int money) {
    BestRun run{money, ThreeSamples()};
    run.samples[0].speed = static_cast<float>(money);  // tells the runs apart
    return run;
  }
  void Write(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file.path()).parent_path());
    std::ofstream(file.path(), std::ios::binary) << text;
  }
  TempDir dir;
  BestRunFile file{dir.path() + "/replays", 2};
};

TEST_F(BestRuns, LiveInTheReplaysFolderNamedByTheLevel) {
  EXPECT_EQ(file.path(), dir.path() + "/replays/telemetry-best-2.csv");
}

TEST_F(BestRuns, ARunIsKeptOnlyWhenItEarnedMoreThanTheBest) {
  struct Case {
    int money;
    bool kept;
  };
  ASSERT_TRUE(file.KeepIfBetter(Run(40), file.Load())) << "the first run is the best";
  for (const Case& c : {Case{30, false}, Case{40, false}, Case{41, true}, Case{-5, false}}) {
    SCOPED_TRACE(c.money);
    const int before = file.Load()->money;
    EXPECT_EQ(file.KeepIfBetter(Run(c.money), file.Load()), c.kept);
    const std::optional<BestRun> best = file.Load();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->money, c.kept ? c.money : before);
    EXPECT_EQ(best->samples, Run(best->money).samples);
  }
}

TEST_F(BestRuns, ADamagedOrForeignFileIsSaidOnceAndReadsAsNoBestRun) {
  std::stringstream whole;
  whole << "roadvane best run,40\n";
  WriteTelemetryCsv(whole, ThreeSamples());
  const std::string text = whole.str();
  for (const std::string& damaged :
       {text.substr(0, text.size() - 9),  // cut inside the last row
        "roadvane best run,4x\n" + text.substr(text.find('\n') + 1),
        std::string("PK\3\4 a zip file, not a run"), std::string(), text + std::string(2 << 20, '0')}) {
    SCOPED_TRACE(damaged.substr(0, 40));
    Write(damaged);
    LogCapture log;
    EXPECT_FALSE(file.Load());
    ASSERT_EQ(log.At(log::Level::Warning).size(), 1u);
    EXPECT_NE(log.At(log::Level::Warning)[0].find(file.path()), std::string::npos);
    // The next run takes the damaged one's place.
    EXPECT_TRUE(file.KeepIfBetter(Run(1), file.Load()));
    EXPECT_EQ(file.Load()->money, 1);
  }
}

TEST_F(BestRuns, AFileThatCannotBeWrittenKeepsTheBestBeforeAndSaysSo) {
  ASSERT_TRUE(file.KeepIfBetter(Run(40), std::nullopt));
  // A folder where the unfinished copy would be written.
  std::filesystem::create_directory(file.path() + ".new");
  std::ofstream(file.path() + ".new/blocker") << "x";
  LogCapture log;
  EXPECT_FALSE(file.KeepIfBetter(Run(90), file.Load()));
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
  EXPECT_EQ(file.Load()->money, 40);
}

}  // namespace
}  // namespace rv::test
