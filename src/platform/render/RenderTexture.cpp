#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace rv {

namespace {
int DepthFormatBits(int bits) { return bits <= 0 ? 0 : (bits <= 16 ? 16 : 24); }
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasing)
    : Texture(width, height),
      depthBits_(DepthFormatBits(depthBits)),
      antiAliasing_(std::max(1, antiAliasing)) {
  filterMode = FilterMode::Bilinear;  // drawn every frame: mipmaps would cost a rebuild each time
  wrapMode = WrapMode::Clamp;
}

}  // namespace rv
