#include "platform/render/RenderAsset.h"

#include <atomic>

namespace rv {

namespace {
uint64_t NextAssetId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

RenderAsset::RenderAsset() : id_(NextAssetId()) {}

RenderAsset::RenderAsset(const RenderAsset&) : id_(NextAssetId()) {}

RenderAsset& RenderAsset::operator=(const RenderAsset&) {
  Changed();  // keeps its own id; the content is new
  return *this;
}

}  // namespace rv
