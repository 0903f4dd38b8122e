// roadvane-icons DIR NAME: the game's icon, drawn by its own sprite code, written as
// DIR/<N>x<N>/apps/NAME.png at every size an icon theme asks for, as the hicolor theme lays them out.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gui/Image.h"
#include "ui/SpritePixels.h"
#include "ui/Sprites.h"

namespace {
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kChannels = 4;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: roadvane-icons DIR NAME\n");
    return 2;
  }
  const auto icon = rv::IconSprite();
  for (const int side : kSizes) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / size / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
    const auto pixels = rv::SpritePixels(*icon, side);
    if (ec || !stbi_write_png(file.c_str(), side, side, kChannels, pixels.data(), side * kChannels)) {
      std::fprintf(stderr, "roadvane-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
