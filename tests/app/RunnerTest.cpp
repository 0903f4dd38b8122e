// The run in-process, with a driver of the test's own: its exit code and report follow the drive
// when the game is asked to quit on the drive's way, as a closed window asks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "drivers/Driver.h"
#include "platform/core/Engine.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

constexpr long kQuitAt = 3;  // frame

// Asks the game to quit, as a closed window does, and never reaches an end.
class Quitter : public drivers::Driver {
 public:
  void Frame(Engine& engine) override {
    if (engine.time().frameCount == kQuitAt) engine.device().Quit();
  }
};

TEST(Runner, AQuitOnTheDrivesWayFailsTheRunNamingIt) {
  drivers::DriverRegistry registry;
  registry.Register("quitter", {}, [] { return std::make_unique<Quitter>(); });
  TempDir dir;
  app::Options options;
  options.headless = true;
  options.engine.dataDir = dir.path();
  options.driver = "quitter";
  ::testing::internal::CaptureStdout();
  const int exitCode = app::Run(options, registry);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(exitCode, app::kExitFailure);
  const auto report = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(report.is_object()) << out;
  EXPECT_EQ(report.value("frames", 0L), kQuitAt);
  EXPECT_EQ(
      report.value("error", ""),
      "a request to quit (the window closed, Ctrl+C in a window, or the game's own exit) stopped the run "
      "after 3 frames, before the drive's end");
}

}  // namespace
}  // namespace rv::test
