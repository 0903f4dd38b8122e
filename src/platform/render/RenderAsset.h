#pragma once
// Base of meshes and textures: plain data that the renderer mirrors on the GPU. The id tells the
// renderer which GPU copy belongs to the asset; the version tells it when to upload again. No GL
// lives here, so assets behave the same in headless runs.
#include <cstdint>

namespace rv {

class RenderAsset {
 public:
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 protected:
  RenderAsset();
  // A copy is a new asset with the same content: it gets its own GPU copy.
  RenderAsset(const RenderAsset&);
  RenderAsset& operator=(const RenderAsset&);
  ~RenderAsset() = default;
  void Changed() { ++version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 0;
};

}  // namespace rv
