#pragma once
// A picture a camera draws into (the rear-view mirror). Its size is fixed when it is made; the
// colour format is the platform's default, 8 bits per channel.
#include "platform/render/Texture.h"

namespace rv {

class RenderTexture : public Texture {
 public:
  // `depthBits` 0, 16 or 24 (others round up to the next of these); `antiAliasing` samples per
  // pixel, 1 for none.
  RenderTexture(int width, int height, int depthBits = 16, int antiAliasing = 1);

  int depthBits() const { return depthBits_; }
  int antiAliasing() const { return antiAliasing_; }

 private:
  int depthBits_;
  int antiAliasing_;
};

}  // namespace rv
