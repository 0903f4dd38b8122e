// Halves a PNG in each direction (2 × 2 pixels averaged) and keeps 5 bits per channel, so that the
// pictures kept in docs/ stay small despite the asphalt's grain.
//   g++ -O2 -o shrinkpng docs/shrinkpng.cpp -lstb && ./shrinkpng in.png out.png
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <vector>

constexpr int kDropBits = 7;  // low bits cleared: 32 levels per channel
constexpr int kMidLevel = 4;  // the middle of each level

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: shrinkpng IN.png OUT.png\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* in = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!in) {
    std::fprintf(stderr, "shrinkpng: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  const int ow = w / 2, oh = h / 2;
  std::vector<unsigned char> out(static_cast<size_t>(ow) * oh * 3);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x)
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int dx, int dy) { return in[((2 * y + dy) * w + 2 * x + dx) * 3 + c]; };
        const int mean = (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4;
        out[(y * ow + x) * 3 + c] =
            static_cast<unsigned char>(std::min(255, (mean & ~kDropBits) + kMidLevel));
      }
  stbi_image_free(in);
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(argv[2], ow, oh, 3, out.data(), ow * 3)) {
    std::fprintf(stderr, "shrinkpng: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
