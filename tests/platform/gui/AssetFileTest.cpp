// The files the game ships with, read through SDL's file functions as a phone reads its assets:
// whole, bytes as they are, and a clear reason when one is missing or is not a file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gui/AssetFile.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

TEST(AssetFile, IsReadWholeWithEveryByteAsItIs) {
  test::TempDir dir;
  const std::string path = dir.path() + "/font.ttf";
  std::vector<unsigned char> written(70000);  // more than one read of SDL's buffer
  for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<unsigned char>(i * 7 + (i >> 8));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(written.data()), written.size());
  std::string error;
  const auto read = ReadAssetFile(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, written);
}

TEST(AssetFile, MissingOrAFolderGivesNothingAndSaysWhy) {
  test::TempDir dir;
  for (const std::string& path : {dir.path() + "/absent.ttf", dir.path()}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(ReadAssetFile(path, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace rv
