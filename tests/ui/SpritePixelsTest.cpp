// Sprites drawn into pixels, as the game's icons are made: shapes over the fill in their colours,
// corners cut round, and edges blended rather than stepped.
#include <gtest/gtest.h>

#include <array>

#include "platform/gui/Image.h"
#include "ui/SpritePixels.h"
#include "ui/Sprites.h"

namespace rv {
namespace {

using Rgba = std::array<int, 4>;

Rgba At(const std::vector<unsigned char>& pixels, int side, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST(SpritePixels, ShapesLieOverTheFillInsideTheRoundedCorners) {
  Sprite sprite;
  sprite.fill = {0.0f, 0.0f, 1.0f, 1.0f};
  sprite.rounding = 0.25f;
  // The left half red, wound clockwise; a half-transparent white square, wound the other way.
  sprite.shapes.push_back(
      {{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, {1.0f, 0.0f, 0.0f, 1.0f}});
  sprite.shapes.push_back(
      {{{0.75f, 0.5f}, {0.75f, 0.75f}, {1.0f, 0.75f}, {1.0f, 0.5f}}, {1.0f, 1.0f, 1.0f, 0.5f}});
  constexpr int kSide = 16;
  const auto pixels = SpritePixels(sprite, kSide);
  ASSERT_EQ(pixels.size(), size_t{kSide * kSide * 4});
  EXPECT_EQ(At(pixels, kSide, 0, 0), (Rgba{0, 0, 0, 0}));            // a cut corner
  EXPECT_EQ(At(pixels, kSide, 2, 8), (Rgba{255, 0, 0, 255}));        // the red half
  EXPECT_EQ(At(pixels, kSide, 10, 4), (Rgba{0, 0, 255, 255}));       // the fill
  EXPECT_EQ(At(pixels, kSide, 13, 10), (Rgba{128, 128, 255, 255}));  // white at half over blue
  // The edge of the red half runs through no pixel's middle: 7 is all red, 8 all fill.
  EXPECT_EQ(At(pixels, kSide, 7, 8)[0], 255);
  EXPECT_EQ(At(pixels, kSide, 8, 8)[0], 0);
  // The rounded corner's rim is partly covered, not a step.
  const int rim = At(pixels, kSide, 1, 1)[3];
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255);
}

TEST(SpritePixels, TheIconIsDrawnAtTheSmallestAndLargestSizeWithRoundedCorners) {
  for (const int side : {16, 512}) {
    SCOPED_TRACE(side);
    const auto pixels = SpritePixels(*IconSprite(), side);
    EXPECT_LT(At(pixels, side, 0, 0)[3], 32);  // at 16 pixels the rim reaches into the corner pixel
    EXPECT_EQ(At(pixels, side, side / 2, side / 2)[3], 255);
  }
}

}  // namespace
}  // namespace rv
