#pragma once
// GPU copies of meshes, textures and render textures, kept by asset id (internal to the renderer).
// An asset's copy is refreshed when its version changes and freed once the asset itself is gone.
// No GL header here: names are plain unsigned integers.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace rv {
class Mesh;
class Texture;
class Texture2D;
class RenderTexture;
}  // namespace rv

namespace rv::gl {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
};

// A colour target with an optional depth buffer, drawn into through `drawFbo` and read from
// `colorTexture` once resolved (multisampled targets draw into their own buffers first).
class Framebuffer {
 public:
  enum class Depth { None, Bits16, Bits24, Texture24 };  // Texture24: the depth can be sampled

  Framebuffer() = default;
  ~Framebuffer() { Release(); }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // False (with a log line) when the driver refuses the combination.
  bool Create(int width, int height, Depth depth, int samples = 1);
  // A depth-only target compared against in the lit shader: the sun's shadow map.
  bool CreateShadowMap(int size);
  void Release();

  bool valid() const { return fbo_ != 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  unsigned drawFbo() const { return msFbo_ ? msFbo_ : fbo_; }
  unsigned readFbo() const { return fbo_; }
  unsigned colorTexture() const { return color_; }
  unsigned depthTexture() const { return depthTexture_; }
  // Copies the multisampled picture into the colour texture; nothing to do otherwise.
  void Resolve() const;

 private:
  bool Finish(const char* what);

  unsigned fbo_ = 0, color_ = 0, depthBuffer_ = 0, depthTexture_ = 0;
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int width_ = 0, height_ = 0;
};

class ResourceCache {
 public:
  ResourceCache();
  ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // The mesh's GPU copy, uploaded when new or changed; null for an empty or invalid mesh (an
  // invalid one is reported once per version).
  const GpuMesh* Mesh(const std::shared_ptr<rv::Mesh>& mesh);
  // The texture name to bind: a pixel texture's copy, or a render texture's picture; white for none.
  unsigned Texture(const std::shared_ptr<rv::Texture>& texture);
  // The render texture's target, made on first use.
  Framebuffer* Target(const std::shared_ptr<RenderTexture>& texture);
  // The frame the render texture's target was last drawn in, -1 before its first; kept with it.
  long& DrawnAt(const RenderTexture& texture);
  // Frees the copies of assets that no longer exist.
  void Sweep();

 private:
  struct MeshEntry {
    std::weak_ptr<const rv::Mesh> owner;
    uint64_t version = ~0ull;
    GpuMesh gpu;
    bool drawable = false;
  };
  struct TextureEntry {
    std::weak_ptr<const rv::Texture> owner;
    uint64_t version = ~0ull;
    unsigned name = 0;
  };
  struct TargetEntry {
    std::weak_ptr<const RenderTexture> owner;
    std::unique_ptr<Framebuffer> target;
    long drawnAt = -1;
  };
  static void Upload(MeshEntry& entry, const rv::Mesh& mesh);
  static void Upload(TextureEntry& entry, const Texture2D& texture);
  static void Free(MeshEntry& entry);

  std::unordered_map<uint64_t, MeshEntry> meshes_;
  std::unordered_map<uint64_t, TextureEntry> textures_;
  std::unordered_map<uint64_t, TargetEntry> targets_;
  unsigned white_ = 0;
};

}  // namespace rv::gl
