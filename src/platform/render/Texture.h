#pragma once
// Pictures a material can show: Texture2D holds pixels made in code; RenderTexture (its own
// header) is drawn into by a camera.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/RenderAsset.h"

namespace rv {

enum class FilterMode { Point, Bilinear, Trilinear };  // trilinear builds mipmaps
enum class WrapMode { Repeat, Clamp };

class Texture : public RenderAsset {
 public:
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Trilinear;
  WrapMode wrapMode = WrapMode::Repeat;

 protected:
  Texture(int width, int height);
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

 private:
  int width_;
  int height_;
};

// 8 bits per channel, rows from the bottom up (v = 0 is the first row).
class Texture2D : public Texture {
 public:
  // Sizes below 1 become 1 (with a log line): a picture always has a pixel.
  Texture2D(int width, int height, const Color& fill = kWhite);
  // A texture of one colour, for materials that want a plain look.
  static std::shared_ptr<Texture2D> Solid(const Color& color);

  void SetPixel(int x, int y, const Color& color);  // outside the picture: ignored
  Color GetPixel(int x, int y) const;               // outside: clamped to the edge
  // The colour at (u, v), 0..1 across the picture from its bottom left, blended from the four
  // nearest pixel centres; outside the picture the edge colour.
  Color GetPixelBilinear(float u, float v) const;
  // Fills every pixel from f(x, y) in one go (cheaper than SetPixel for whole pictures).
  template <class F>
  void Generate(F&& f) {
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) Store(x, y, f(x, y));
    Changed();
  }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA, width × height × 4

 private:
  void Store(int x, int y, const Color& color);
  std::vector<uint8_t> pixels_;
};

}  // namespace rv
