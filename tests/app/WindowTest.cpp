// The windowed game: refused cleanly without a display, and under Xvfb a screenshot of the real
// window, at any size, and the window's size carried to the next run.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Child.h"
#include "app/XvfbDisplay.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

constexpr int kWindowWidth = 1280;  // px, the window's default size
constexpr int kWindowHeight = 720;  // px

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set"; }

  // roadvane with `args` on a fresh Xvfb display of the window's size, its own even when other
  // tests start displays at the same moment.
  // With `interruptAfter` it gets SIGINT, as Ctrl+C would send, once that much time has passed.
  // `extraEnv`: more "NAME=value" settings for the child.
  ChildResult UnderXvfb(const std::vector<std::string>& args,
                        std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt,
                        const std::vector<std::string>& extraEnv = {}) {
    const XvfbDisplay display("1280x720x24");
    EXPECT_EQ(display.failure(), "");
    std::vector<std::string> argv = {RoadvaneBinary(), "--data-dir", dir_.path()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Whatever display the test itself may have, the child sees only Xvfb's. In the sanitizer
    // build, leaks are not checked here: D-Bus and the unloaded GL driver keep memory to the end,
    // and the headless runs check our own code for leaks.
    ChildEnvironment env{{"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XAUTHORITY"},
                         {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"}};
    env.set.insert(env.set.end(), extraEnv.begin(), extraEnv.end());
    ChildResult r = RunChild(argv, env, interruptAfter);
    EXPECT_EQ(r.failure, "");
    return r;
  }
  std::string File(const std::string& name) const { return dir_.path() + "/" + name; }

  void ExpectNoDisplay(const ChildEnvironment& env) {
    const ChildResult r = RunChild({RoadvaneBinary(), "--data-dir", dir_.path(), "--frames", "1"}, env);
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    const auto lines = r.errLines();
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("roadvane: no display available (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
  }

  TempDir dir_;
};

TEST_F(WindowRun, WithoutADisplayItSaysSoInOneLine) {
  ExpectNoDisplay({{"DISPLAY", "WAYLAND_DISPLAY"}, {"SDL_VIDEODRIVER=x11"}});
}

TEST_F(WindowRun, WithoutADisplayItDoesNotRunOffScreen) {
  // Left to itself SDL would draw into an invisible off-screen window and run on.
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a DRM device here could serve as the display";
  ExpectNoDisplay({{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}, {}});
}

// Width and height from a PNG's header, after checking its signature; {0, 0} when it is no PNG.
std::array<uint32_t, 2> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
  const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return {0, 0};
  if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return {0, 0};
  auto be32 = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           head[at + 3];
  };
  return {be32(16), be32(20)};
}

TEST_F(WindowRun, ScreenshotIsAPngOfTheWindow) {
  struct Case {
    std::vector<std::string> extra;
    long frames;  // the run ends at the screenshot unless --frames says otherwise
    bool es;      // drawn with OpenGL ES, as the log says
  };
  const Case cases[] = {{{"--after-frames", "5"}, 5, false},
                        {{"--after-frames", "3", "--frames", "8"}, 8, false},
                        {{"--gles", "--after-frames", "5"}, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.extra));
    const std::string png = File("shot.png");
    std::filesystem::remove(png);
    std::vector<std::string> args = {"--screenshot", png};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ChildResult r = UnderXvfb(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
    EXPECT_EQ(report.value("frames", -1L), c.frames) << r.out;
    EXPECT_NE(r.err.find("drawing with OpenGL "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("drawing with OpenGL ES 3.") != std::string::npos, c.es) << r.err;

    const auto size = PngSize(png);
    EXPECT_EQ(size[0], uint32_t(kWindowWidth));
    EXPECT_EQ(size[1], uint32_t(kWindowHeight));

    // The picture itself: the start screen's backdrop, sky along its top and ground along its
    // foot, and the spinner in the middle.
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) {
      const unsigned char* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 3;
      return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto sky = at(0, 0);
    EXPECT_EQ(at(w - 1, 0), sky);
    EXPECT_EQ(at(0, h - 1), at(w - 1, h - 1));
    EXPECT_NE(at(0, h - 1), sky);
    EXPECT_GT(sky[2], sky[0]) << "the sky is not blue";
    int labelPixels = 0;
    for (int y = h / 2 - 20; y < h / 2 + 20; ++y)
      for (int x = w / 2 - 100; x < w / 2 + 100; ++x) labelPixels += at(x, y) != sky;
    EXPECT_GT(labelPixels, 0) << "nothing in the middle";
    stbi_image_free(pixels);
  }
}

TEST_F(WindowRun, WithoutOpenGlEsItRefusesWhenAskedAndFallsBackWhenOnlyStored) {
  // SDL finds no EGL to make an ES context with; desktop OpenGL goes through GLX and still works.
  const std::vector<std::string> noEgl = {"SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1"};
  const ChildResult asked = UnderXvfb({"--gles", "--frames", "3"}, std::nullopt, noEgl);
  EXPECT_EQ(asked.exitCode, 1);
  EXPECT_EQ(asked.out, "");
  const auto lines = asked.errLines();
  ASSERT_EQ(lines.size(), 1u) << asked.err;
  EXPECT_EQ(lines[0].rfind("roadvane: no OpenGL ES 3.0 window (no OpenGL ES 3.0 context: ", 0), 0u)
      << lines[0];

  ASSERT_EQ(UnderXvfb({"--set", "gles=1", "--frames", "1"}).exitCode, 0);
  const ChildResult stored = UnderXvfb({"--frames", "3"}, std::nullopt, noEgl);
  ASSERT_EQ(stored.exitCode, 0) << stored.err;
  EXPECT_EQ(nlohmann::json::parse(stored.lastOutLine(), nullptr, false).value("frames", -1L), 3)
      << stored.out;
  size_t warnings = 0;
  for (const std::string& line : stored.errLines())
    warnings += line.find("no OpenGL ES 3.0 context") != std::string::npos &&
                line.find("drawing with desktop OpenGL") != std::string::npos;
  EXPECT_EQ(warnings, 1u) << stored.err;
  EXPECT_NE(stored.err.find("drawing with OpenGL "), std::string::npos) << stored.err;
  EXPECT_EQ(stored.err.find("drawing with OpenGL ES"), std::string::npos) << stored.err;
}

TEST_F(WindowRun, ScreenshotHasTheWindowsExactSizeWhateverTheDisplay) {
  struct Case {
    std::vector<std::string> args;
    uint32_t width, height;
  };
  // Wider and taller than the 1280x720 display, and full screen on it.
  const Case cases[] = {{{"--window", "2200x720"}, 2200, 720},
                        {{"--window", "1920x1080"}, 1920, 1080},
                        {{"--window=3200x1080"}, 3200, 1080},
                        {{"--window", "900x500", "--fullscreen"}, kWindowWidth, kWindowHeight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const std::string png = File("sized.png");
    std::filesystem::remove(png);
    std::vector<std::string> args = {"--scene", "testtrack", "--screenshot", png, "--after-frames", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildResult r = UnderXvfb(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(png), (std::array<uint32_t, 2>{c.width, c.height}));
  }
}

TEST_F(WindowRun, TheNextRunOpensAtTheLastWindowedSize) {
  const std::string png = File("next.png");
  auto shotSize = [&](std::vector<std::string> args) {
    std::filesystem::remove(png);
    args.insert(args.end(), {"--screenshot", png, "--after-frames", "2"});
    const ChildResult r = UnderXvfb(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return std::make_pair(PngSize(png), r.err);
  };
  shotSize({"--window", "1500x600"});
  EXPECT_EQ(shotSize({}).first, (std::array<uint32_t, 2>{1500, 600}));
  // Full screen is not a window size: the one to come back to is kept.
  shotSize({"--window", "900x500", "--fullscreen"});
  EXPECT_EQ(shotSize({}).first, (std::array<uint32_t, 2>{900, 500}));

  // A stored size no window can take is named once, and the default opens.
  const ChildResult set = RunChild({RoadvaneBinary(), "--data-dir", dir_.path(), "--headless", "--frames",
                                    "1", "--set", "windowWidth=99999", "--set", "windowHeight=600"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const auto [size, err] = shotSize({});
  EXPECT_EQ(size, (std::array<uint32_t, 2>{uint32_t(kWindowWidth), uint32_t(kWindowHeight)}));
  EXPECT_NE(err.find("remembered window size 99999x600 is out of range"), std::string::npos) << err;
}

TEST_F(WindowRun, ADriveThatEndsBeforeThePicturesFrameStillHasItsPicture) {
  // The tour ends in level 1 within about a hundred frames; the picture is asked for later.
  const std::string png = File("after.png");
  const ChildResult r = UnderXvfb(
      {"--drive", "garage-tour", "--set", "money=100000", "--screenshot", png, "--after-frames", "200"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  EXPECT_TRUE(report.value("tour_done", false)) << r.out;
  EXPECT_EQ(report.value("frames", -1L), 200) << r.out;
  EXPECT_EQ(PngSize(png), (std::array<uint32_t, 2>{uint32_t(kWindowWidth), uint32_t(kWindowHeight)}));
}

TEST_F(WindowRun, ControlsRemappedOnThePageDriveALevelAndAreKeptForTheNextRun) {
  const std::vector<std::string> common = {"--set", "USERAGREEMENT=1", "--no-ads", "--drive"};
  const auto run = [&](const char* drive) {
    std::vector<std::string> args = common;
    args.push_back(drive);
    return UnderXvfb(args);
  };
  // Before any rebinding, the kept drive finds the defaults and says so.
  const ChildResult before = run("controls-kept");
  EXPECT_EQ(before.exitCode, 1) << before.err;
  const auto refused = nlohmann::json::parse(before.lastOutLine(), nullptr, false);
  EXPECT_EQ(refused.value("error", ""), "\"Bind accelerate key 1\" shows \"up\", not \"w\"") << before.out;

  const ChildResult first = run("controls");
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  const auto report = nlohmann::json::parse(first.lastOutLine(), nullptr, false);
  EXPECT_TRUE(report.value("controls_done", false)) << first.out;
  EXPECT_GE(report.value("top_kmh", 0.0), report.value("start_kmh", 0.0) + 15.0) << first.out;
  EXPECT_TRUE(report.value("handbrake_acted", false)) << first.out;
  // The run it drove on "w" and the pad's button plays back as it went.
  const ChildResult replayed = RunChild(
      {RoadvaneBinary(), "--headless", "--replay", dir_.path() + "/replays/summer1-000001.rvreplay"});
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err << replayed.out;

  const ChildResult second = run("controls-kept");
  EXPECT_EQ(second.exitCode, 0) << second.err << second.out;
  EXPECT_TRUE(nlohmann::json::parse(second.lastOutLine(), nullptr, false).value("controls_done", false))
      << second.out;
}

TEST_F(WindowRun, ADriveWhoseWindowIsToldToQuitOnItsWayReportsWhyAndFails) {
  // The pause drive takes many seconds in a window; SDL turns the signal into the window's quit.
  const ChildResult r =
      UnderXvfb({"--scene", "summer1", "--drive", "pause"}, std::chrono::milliseconds(2000));
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << r.out;
  EXPECT_FALSE(report.value("finished", true));
  EXPECT_EQ(report.value("error", "").rfind("a request to quit (the window closed", 0), 0u) << r.out;
}

TEST_F(WindowRun, BenchmarkDrawsEveryFrameAndReportsTheFrameRate) {
  const ChildResult r = UnderXvfb({"--scene", "testtrack", "--bench-frames", "40"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
  EXPECT_EQ(report.value("frames", -1L), 40) << r.out;
  const double median = report.value("fps_median", 0.0), slowest = report.value("fps_p1", 0.0);
  EXPECT_GT(median, 0.0) << r.out;
  EXPECT_GT(slowest, 0.0) << r.out;
  EXPECT_LE(slowest, median) << r.out;
  EXPECT_TRUE(report.contains("top_kmh")) << "the launch drive drives the test track: " << r.out;
}

TEST_F(WindowRun, ScreenshotThatCannotBeWrittenWholeFailsTheRunWithTheReason) {
  // /dev/full opens fine and fails only when the bytes reach it, as a full disk does.
  const std::pair<std::string, const char*> cases[] = {{File("no/such/folder/shot.png"), "No such file"},
                                                       {"/dev/full", "No space left"}};
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    const ChildResult r = UnderXvfb({"--screenshot", path, "--after-frames", "2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("could not write the screenshot " + path + ": " + reason), std::string::npos)
        << r.err;
  }
}

}  // namespace
}  // namespace rv::test
