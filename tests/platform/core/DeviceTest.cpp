// Opening a link: the desktop's opener gets the link as its one argument, the game does not wait
// for it, and an opener that has ended is reaped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/Device.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Shell characters in it must reach the opener as they are, and run nothing.
const std::string kLink = "https://example.com/a b;touch${IFS}ran&x=$(id)";
constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr int kPolls = 500;  // 10 s at most: far longer than a process takes to start or end

// A fake xdg-open first on PATH: it writes down its pid, waits for the test's go-ahead (giving up
// after 10 s), then writes down the link it was given and fails.
class SlowOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "roadvane-opener-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const fs::path opener = dir_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\n"
                             "dir=$(dirname \"$0\")\n"
                             "echo $$ > \"$dir/pid\"\n"
                             "i=0\n"
                             "while [ ! -e \"$dir/go\" ]; do\n"
                             "  i=$((i + 1)); [ $i -gt 200 ] && exit 2\n"
                             "  sleep 0.05\n"
                             "done\n"
                             "printf '%s\\n' \"$1\" > \"$dir/opened\"\n"
                             "exit 3\n";
    fs::permissions(opener, fs::perms::owner_all);
    if (const char* path = std::getenv("PATH")) path_ = path;
    setenv("PATH", (dir_.string() + ":" + path_).c_str(), 1);
  }
  void TearDown() override {
    // No opener of this test is left for the next one to reap.
    if (fs::exists(dir_ / "pid")) {
      GoAhead();
      ReapedSoon();
    }
    setenv("PATH", path_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void GoAhead() const { std::ofstream(dir_ / "go") << ""; }
  bool AppearsSoon(const std::string& name) const {
    for (int i = 0; i < kPolls && !fs::exists(dir_ / name); ++i) std::this_thread::sleep_for(kPoll);
    return fs::exists(dir_ / name);
  }
  // Reaps until the opener has gone.
  bool ReapedSoon() const {
    const pid_t pid = std::stoi(Read("pid"));
    for (int i = 0; i < kPolls; ++i) {
      Device::ReapOpeners();
      // A zombie still answers; a reaped process is gone.
      if (kill(pid, 0) != 0 && errno == ESRCH) return true;
      std::this_thread::sleep_for(kPoll);
    }
    return false;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SlowOpener, TheLinkGoesToTheOpenerWithoutWaitingForIt) {
  ASSERT_TRUE(Device::OpenURL(kLink));
  // Had the game waited for the opener, the opener would have given up before this.
  GoAhead();
  ASSERT_TRUE(AppearsSoon("opened"));
  EXPECT_EQ(Read("opened"), kLink + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "ran"));
}

TEST_F(SlowOpener, AnOpenerThatHasEndedIsReapedAndItsFailureSaid) {
  test::LogCapture log;
  ASSERT_TRUE(Device::OpenURL(kLink));
  ASSERT_TRUE(AppearsSoon("pid"));
  Device::ReapOpeners();
  EXPECT_TRUE(log.At(log::Level::Warning).empty()) << "still running: nothing to say yet";
  GoAhead();
  ASSERT_TRUE(AppearsSoon("opened"));
  EXPECT_TRUE(ReapedSoon());
  const auto warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(kLink), std::string::npos) << warnings[0];
}

TEST_F(SlowOpener, ALinkOfAnotherKindIsNotHandedOn) {
  for (const char* link : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(Device::OpenURL(link));
  }
  EXPECT_FALSE(fs::exists(dir_ / "pid"));
}

}  // namespace
}  // namespace rv
