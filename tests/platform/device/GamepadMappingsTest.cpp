// The data folder's gamecontrollerdb.txt, added to SDL's own mappings through SDL itself (its
// dummy video driver, no display): a good file's mappings make a joystick a pad with a layout, a
// damaged one keeps its good lines and says so once, a missing one leaves SDL's mappings alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/device/GamepadMappings.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

class GamepadMappingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // A wheel SDL has no mapping for, whose mapping the file brings.
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_WHEEL, 2, 4, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    // The community's lines leave the GUID's check sum (its third and fourth bytes) out.
    std::fill(guid + 4, guid + 8, '0');
    wheelLine = std::string(guid) +
                ",Test Wheel,a:b0,b:b1,leftx:a0,righttrigger:a1,platform:" + SDL_GetPlatform() + ",";
    path = dir.path() + "/gamecontrollerdb.txt";
  }
  void TearDown() override { SDL_Quit(); }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  test::TempDir dir;
  int device = -1;
  std::string wheelLine;
  std::string path;
};

TEST_F(GamepadMappingsTest, AGoodFileMakesAJoystickAPad) {
  ASSERT_FALSE(SDL_IsGameController(device));
  Write("# Game Controller DB\r\n" + wheelLine +
        "\r\n03000000aaaa0000bbbb000000000000,Other Platform Pad,a:b0,platform:Windows,\r\n\r\n");
  test::LogCapture log;
  EXPECT_EQ(AddGamepadMappings(path), 1);
  EXPECT_TRUE(SDL_IsGameController(device)) << "the file's mapping is taken";
  ASSERT_EQ(log.At(log::Level::Info).size(), 1u);
  EXPECT_NE(log.At(log::Level::Info)[0].find("1 added"), std::string::npos);
}

TEST_F(GamepadMappingsTest, ADamagedFileKeepsItsGoodLinesAndSaysSoOnce) {
  const int sdlOwn = SDL_GameControllerNumMappings();
  const struct {
    const char* what;
    std::string text;
    int added;
  } cases[] = {
      {"a line without a platform", "030000005e0400008e02000010010000,No Platform,a:b0\n" + wheelLine + "\n",
       1},
      {"a line SDL cannot read",
       std::string("not a guid,Broken,platform:") + SDL_GetPlatform() + ",\n" + wheelLine, 1},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0},
  };
  for (const auto& c : cases) {
    Write(c.text);
    test::LogCapture log;
    EXPECT_EQ(AddGamepadMappings(path), c.added) << c.what;
    EXPECT_EQ(log.count(), 1u) << c.what;
    ASSERT_EQ(log.At(log::Level::Warning).size(), 1u) << c.what;
    EXPECT_NE(log.At(log::Level::Warning)[0].find("damaged"), std::string::npos) << c.what;
    EXPECT_GE(SDL_GameControllerNumMappings(), sdlOwn) << c.what << ": SDL's own mappings stay";
  }
}

TEST_F(GamepadMappingsTest, AMissingOrUnreadableFileLeavesSdlsOwn) {
  const int sdlOwn = SDL_GameControllerNumMappings();
  test::LogCapture log;
  EXPECT_EQ(AddGamepadMappings(path), 0);
  std::filesystem::create_directory(path);  // a folder where the file should be
  EXPECT_EQ(log.count(), 0u) << "no file, nothing to say";
  EXPECT_EQ(AddGamepadMappings(path), 0);
  EXPECT_EQ(log.count(), 1u) << "one line";
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u) << "the unreadable one warns";
  EXPECT_EQ(SDL_GameControllerNumMappings(), sdlOwn);
  EXPECT_FALSE(SDL_IsGameController(device));
}

}  // namespace
}  // namespace rv
