#include "GlResources.h"

#include <epoxy/gl.h>

#include "GlShaders.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace rv::gl {

namespace {

// Leaves the new texture bound on the active unit, which CreateShadowMap relies on to add its
// compare settings. There is a single level, so the filter must be one that needs no mipmaps; GL's
// default minifying filter does, and the texture would count as incomplete.
GLuint MakeTexture(int width, int height, GLenum internal, GLenum format, GLenum type, GLint filter) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Zero samples makes the multisample call give ordinary storage, so a depth buffer asked for with
// 1 sample matches a plain colour texture. Attachments with different sample counts would leave
// the framebuffer incomplete.
GLuint MakeRenderbuffer(int width, int height, GLenum format, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
  return rb;
}

// Copies raw memory, so T has to be trivially copyable and tightly packed. An empty vector adds
// nothing, and the block after it then starts at the same offset.
template <class T>
void Append(std::vector<uint8_t>& bytes, const std::vector<T>& values) {
  const auto* p = reinterpret_cast<const uint8_t*>(values.data());
  bytes.insert(bytes.end(), p, p + values.size() * sizeof(T));
}

}  // namespace

// With more than one sample there are two framebuffers: fbo_ holds only the colour texture, while
// msFbo_ holds colour and depth renderbuffers. Depth then goes to a renderbuffer even for
// Texture24, and depthTexture() stays 0.
bool Framebuffer::Create(int width, int height, Depth depth, int samples) {
  Release();
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  color_ = MakeTexture(width, height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  const GLenum depthFormat = depth == Depth::Bits16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
  if (samples > 1) {
    // Drawn multisampled, resolved into the single-sampled texture above.
    if (!Finish("render texture")) return false;
    // Finish has unbound the first framebuffer by now, so the multisampled one is bound and filled
    // from scratch.
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    msColor_ = MakeRenderbuffer(width, height, GL_RGBA8, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    if (depth != Depth::None) {
      msDepth_ = MakeRenderbuffer(width, height, depthFormat, samples);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    }
    return Finish("multisampled render texture");
  }
  if (depth == Depth::Texture24) {
    depthTexture_ =
        MakeTexture(width, height, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  } else if (depth != Depth::None) {
    depthBuffer_ = MakeRenderbuffer(width, height, depthFormat, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  return Finish("render texture");
}

bool Framebuffer::CreateShadowMap(int size) {
  Release();
  width_ = height_ = size;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Linear filtering of a compared depth texture gives four-sample soft edges for free.
  depthTexture_ =
      MakeTexture(size, size, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_LINEAR);
  // These apply to the texture MakeTexture left bound. A lookup now returns the outcome of
  // reference <= stored depth: with 0.5 stored, a reference of 0.4 gives 1 and 0.6 gives 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  const GLenum none = GL_NONE;
  // Nothing is attached as colour, so drawing and reading colour are switched off; otherwise
  // desktop GL may report the framebuffer as incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return Finish("shadow map");
}

// Checks whichever framebuffer is bound, so it has to be called before anything else is bound.
// Both outcomes unbind it; a failure also releases what was made so far, the finished resolve half
// included, and valid() turns false.
bool Framebuffer::Finish(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  log::Error(std::string(what) + " " + std::to_string(width_) + "x" + std::to_string(height_) +
             " cannot be made (framebuffer status " + std::to_string(status) + ")");
  Release();
  return false;
}

// GL ignores the name 0 in delete calls, so empty and partly built objects can pass through here.
// Zeroing the names makes a second call harmless.
void Framebuffer::Release() {
  const GLuint textures[] = {color_, depthTexture_};
  const GLuint buffers[] = {depthBuffer_, msColor_, msDepth_};
  const GLuint fbos[] = {fbo_, msFbo_};
  glDeleteTextures(2, textures);
  glDeleteRenderbuffers(3, buffers);
  glDeleteFramebuffers(2, fbos);
  fbo_ = color_ = depthBuffer_ = depthTexture_ = msFbo_ = msColor_ = msDepth_ = 0;
}

// Averages the samples of the colour buffer into the texture; depth is not carried over. The two
// rectangles are equal because a multisampled blit may not scale. The read and draw bindings stay
// changed afterwards.
void Framebuffer::Resolve() const {
  if (!msFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

ResourceCache::ResourceCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  // Bound wherever there is no picture to show: the shader multiplies by the texture, and white
  // leaves the colour as it is.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Render targets need no line here, since each entry's Framebuffer releases itself when the map is
// destroyed.
ResourceCache::~ResourceCache() {
  for (auto& [id, e] : meshes_) Free(e);
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.name);
  glDeleteTextures(1, &white_);
}

void ResourceCache::Free(MeshEntry& e) {
  glDeleteVertexArrays(1, &e.gpu.vao);
  glDeleteBuffers(1, &e.gpu.vbo);
  glDeleteBuffers(1, &e.gpu.ibo);
  e.gpu = {};
}

// A new entry starts at version ~0, which makes the first lookup upload. The version is stored
// before validation, so a bad mesh isn't checked again until it changes. The pointer refers into
// the map and holds until Sweep erases the entry.
const GpuMesh* ResourceCache::Mesh(const std::shared_ptr<rv::Mesh>& mesh) {
  if (!mesh) return nullptr;
  MeshEntry& e = meshes_[mesh->id()];
  if (e.version != mesh->version()) {
    e.owner = mesh;
    e.version = mesh->version();
    const std::string problem = mesh->Validate();
    e.drawable = problem.empty() && !mesh->triangles().empty();
    if (!problem.empty()) log::Warning("mesh \"" + mesh->name + "\" is not drawn: " + problem);
    if (e.drawable) Upload(e, *mesh);
  }
  return e.drawable ? &e.gpu : nullptr;
}

void ResourceCache::Upload(MeshEntry& e, const rv::Mesh& mesh) {
  if (!e.gpu.vao) {
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vbo);
    glGenBuffers(1, &e.gpu.ibo);
  }
  // One buffer with each attribute in its own block; attributes a mesh lacks read their constant
  // default (white colour, upward normal) instead.
  std::vector<uint8_t> bytes;
  // The comma operator appends a block and then takes the size as the next block's offset. Four
  // vertices with normals and uv give normals at 48, uv at 96 and colours at 128; without normals,
  // uv moves to 48.
  const size_t normalsAt = (Append(bytes, mesh.vertices()), bytes.size());
  const size_t uvAt = (Append(bytes, mesh.normals()), bytes.size());
  const size_t colorsAt = (Append(bytes, mesh.uv()), bytes.size());
  Append(bytes, mesh.colors());
  const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(e.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
  auto attribute = [](GLuint slot, int components, size_t offset, bool present) {
    if (!present) {
      // A mesh that has lost this attribute since its last upload would otherwise keep reading
      // from the old offset.
      glDisableVertexAttribArray(slot);
      return;
    }
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
  };
  attribute(kPositionSlot, 3, 0, true);
  attribute(kNormalSlot, 3, normalsAt, !mesh.normals().empty());
  attribute(kUvSlot, 2, uvAt, !mesh.uv().empty());
  attribute(kColorSlot, 4, colorsAt, !mesh.colors().empty());
  // The index buffer binding is stored in the vertex array, so it must be made while that is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), usage);
  glBindVertexArray(0);
  e.gpu.indexCount = static_cast<int>(mesh.triangles().size());
}

unsigned ResourceCache::Texture(const std::shared_ptr<rv::Texture>& texture) {
  if (!texture) return white_;
  if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) {
    const Framebuffer* target = Target(rt);
    return target ? target->colorTexture() : white_;
  }
  // Whatever is not a RenderTexture is taken to be a Texture2D without a check; another kind of
  // texture needs its own branch above.
  const auto& pixels = static_cast<const Texture2D&>(*texture);
  TextureEntry& e = textures_[texture->id()];
  if (e.version != texture->version()) {
    e.owner = texture;
    e.version = texture->version();
    Upload(e, pixels);
  }
  return e.name;
}

void ResourceCache::Upload(TextureEntry& e, const Texture2D& t) {
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  // Rows are tightly packed. With an alignment of 8 left by other code, a row of 3 pixels, 12
  // bytes, would be stepped over as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.pixels().data());
  const bool mips = t.filterMode == FilterMode::Trilinear;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Only the minifying filter may use mipmaps, so Trilinear magnifies linearly. Filter and wrap
  // modes reach GL only here, when the version changes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

Framebuffer* ResourceCache::Target(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return nullptr;
  TargetEntry& e = targets_[texture->id()];
  if (!e.target) {
    // The entry gets its Framebuffer before Create is tried, so a refused size or format is logged
    // once and not tried again on each call; valid() turns it into null below.
    e.owner = texture;
    e.target = std::make_unique<Framebuffer>();
    const auto depth = texture->depthBits() == 0    ? Framebuffer::Depth::None
                       : texture->depthBits() == 16 ? Framebuffer::Depth::Bits16
                                                    : Framebuffer::Depth::Bits24;
    if (e.target->Create(texture->width(), texture->height(), depth, texture->antiAliasing())) {
      // Shown before its camera first draws (or when that camera is off): start black, not garbage.
      glBindFramebuffer(GL_FRAMEBUFFER, e.target->readFbo());
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  }
  return e.target->valid() ? e.target.get() : nullptr;
}

long& ResourceCache::DrawnAt(const RenderTexture& texture) { return targets_[texture.id()].drawnAt; }

// Ends the life of pointers handed out by Mesh and Target for assets that are gone, so it must not
// run while a caller still holds one.
void ResourceCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    Free(it->second);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.name);
    it = textures_.erase(it);
  }
  // Erasing the entry destroys its Framebuffer, which deletes the GL objects.
  std::erase_if(targets_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace rv::gl
