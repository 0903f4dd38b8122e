#pragma once
// A sprite drawn into pixels without a window, for the pictures the game makes of itself outside a
// run (its icons at every size).
#include <vector>

namespace rv {

struct Sprite;

// `side` × `side` pixels, RGBA with 8 bits a channel and straight alpha, top row first: the
// sprite's fill, then each of its shapes over it, all cut to its rounded corners (an icon has no
// square corners to show). Each pixel is the mean of 4 × 4 samples, so edges stay smooth at 16
// pixels. An outline is drawn as the fill it outlines.
std::vector<unsigned char> SpritePixels(const Sprite& sprite, int side);

}  // namespace rv
