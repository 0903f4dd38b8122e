#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "GlResources.h"
#include "GlShaders.h"
#include "RendererImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quality.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SunShafts.h"

namespace rv {

using gl::Uniform;
using Clock = std::chrono::steady_clock;

namespace {
// A small picture (the mirror) leaves out what would cover less than this many of its pixels across.
constexpr float kPictureSmallestPixels = 1.5f;
}  // namespace

// Stops at the first program that fails, before any of the vertex arrays or buffers below exist. A
// false result makes Create drop the renderer.
bool Renderer::Impl::Build() {
  using namespace gl::source;
  if (!Variant(false, 0, 0) || !Variant(true, 0, 0) ||  // the rest compile when first wanted
      !shadowCaster.Build("shadow", kShadowVertex, kShadowFragment) ||
      !sky.Build("sky", kFullscreenVertex, kSkyFragment) ||
      !particles.Build("particles", kParticleVertex, kParticleFragment) ||
      !shaftMask.Build("shaft mask", kFullscreenVertex, kShaftMaskFragment) ||
      !shaftBlur.Build("shaft blur", kFullscreenVertex, kShaftBlurFragment) ||
      !shaftComposite.Build("shaft composite", kFullscreenVertex, kShaftCompositeFragment))
    return false;

  // A core profile refuses to draw without a bound vertex array, even for a shader that reads no
  // attributes, such as the fullscreen triangle's.
  glGenVertexArrays(1, &emptyVao);
  // Billboards: four shared corners, and per particle its centre, size and colour.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao);
  glGenBuffers(1, &cornerVbo);
  glGenBuffers(1, &instanceVbo);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(gl::kPositionSlot);
  // The pointer call records the buffer bound at that moment, so cornerVbo has to be bound here
  // and instanceVbo only afterwards.
  glVertexAttribPointer(gl::kPositionSlot, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Only reserves room for the largest number of particles; the contents are undefined until
  // something is written.
  glBufferData(GL_ARRAY_BUFFER, kMaxParticlesDrawn * kParticleFloats * sizeof(float), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(gl::kInstanceCenterSizeSlot);
  glVertexAttribPointer(gl::kInstanceCenterSizeSlot, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                        nullptr);
  // Advances this attribute once per particle instead of once per corner.
  glVertexAttribDivisor(gl::kInstanceCenterSizeSlot, 1);
  glEnableVertexAttribArray(gl::kInstanceColorSlot);
  // The colour follows the four floats of centre and size, hence the offset of 16 bytes.
  glVertexAttribPointer(gl::kInstanceColorSlot, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(gl::kInstanceColorSlot, 1);
  glBindVertexArray(0);

  // Timer queries are a desktop feature; without them the GPU figure stays unknown.
  timing = epoxy_is_desktop_gl();
  if (timing) glGenQueries(2, timers);
  return shadowMap.CreateShadowMap(1);  // a valid map is always bound, even with shadows off
}

// Deletes only the bare names; members such as the programs and framebuffers release theirs in
// their own destructors. The queries exist only if timing was switched on.
Renderer::Impl::~Impl() {
  if (timing) glDeleteQueries(2, timers);
  const GLuint vaos[] = {emptyVao, particleVao};
  const GLuint buffers[] = {cornerVbo, instanceVbo};
  glDeleteVertexArrays(2, vaos);
  glDeleteBuffers(2, buffers);
}

void Renderer::Impl::ShadowPass(const Camera& reference, float aspect) {
  shadow = {};
  if (!gathered.sun || !quality) return;
  const Frustum view = Frustum::FromMatrix(reference.projectionMatrix(aspect) * reference.viewMatrix());
  const std::optional<Bounds> receivers =
      ShadowReceivers(gathered, view, reference, std::min(quality->shadowDistance, reference.farClipPlane));
  if (!receivers) return;
  shadow = FitShadow(*gathered.sun, reference, aspect, *quality, &*receivers);
  if (!shadow.on) return;
  const int size = shadow.size;
  if (shadowMap.width() != size && !shadowMap.CreateShadowMap(size)) {
    shadow = {};
    return;
  }

  const Frustum frustum = Frustum::FromMatrix(shadow.viewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.drawFbo());
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin sheets and open meshes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  shadowCaster.Use();
  shadowCaster.Set(Uniform::ViewProj, shadow.viewProj);
  const std::vector<const DrawItem*> casters = ShadowCasters(gathered.opaque, frustum);
  stats.shadowCasters += static_cast<int>(casters.size());
  DrawRuns(
      casters, [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; },
      [&](const DrawItem&) { return &shadowCaster; });
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

// A small picture (the mirror) is lit by the sun and the sky alone: shadows and lamp glow would not
// show at its size.
void Renderer::Impl::BeginView(const Camera& camera, const Mat4& viewProj, const Frustum& frustum,
                               bool picture) {
  ++view.serial;
  view.viewProj = viewProj;
  view.lighting.eye = camera.transform().position();
  const size_t wanted =
      picture ? 0 : std::min<size_t>(quality ? quality->pixelLightCount : 0, gl::kMaxPointLights);
  const std::vector<const Light*> lights =
      NearestLights(gathered.pointLights, frustum, view.lighting.eye, wanted);
  view.lighting.shadowReach = shadow.on && !picture ? shadow.distance : 0.0f;
  view.lighting.lights.clear();
  for (size_t i = 0; i < lights.size(); ++i) {
    view.lighting.lights.emplace_back(lights[i]->transform().position(), std::max(lights[i]->range, 0.001f));
    view.pointColor[i] = Rgb(lights[i]->color) * lights[i]->intensity;
  }
}

// Compiles a surface program on first request and returns the stored one after that. DrawItems
// keeps a pointer to a program while more variants are added, so the container must not move its
// elements.
Renderer::Impl::Surface* Renderer::Impl::Variant(bool unlit, int taps, int points) {
  // Points run from 0 to 4, so stepping taps by 5 keeps the keys apart: 4 taps with 3 lights give
  // 23, and 1 tap with none gives 5. The unlit variant takes -1, which no lit one can reach.
  const int key = unlit ? -1 : taps * (gl::kMaxPointLights + 1) + points;
  Surface& surface = surfaces[key];
  if (surface.built) return &surface;
  const std::string defines = unlit ? "#define UNLIT\n"
                                    : "#define SHADOW_TAPS " + std::to_string(taps) +
                                          "\n#define POINT_LIGHTS " + std::to_string(points) + "\n";
  if (!surface.program.Build(unlit ? "unlit" : "lit", gl::source::kSurfaceVertex,
                             gl::source::kSurfaceFragment, defines)) {
    // Removes the entry that the lookup above created, so a failed build is not mistaken for a
    // variant and a later request tries again.
    surfaces.erase(key);
    return nullptr;
  }
  surface.built = true;
  return &surface;
}

const gl::Program* Renderer::Impl::SurfaceProgram(bool unlit, int taps, int points) {
  if (unlit) points = 0;
  Surface* surface = Variant(unlit, taps, points);
  if (!surface) return nullptr;
  const gl::Program& p = surface->program;
  if (surface->view == view.serial) return &p;
  surface->view = view.serial;
  const RenderSettings& s = *gathered.settings;
  p.Use();
  p.Set(Uniform::ViewProj, view.viewProj);
  p.Set(Uniform::CameraPos, view.lighting.eye);
  p.Set(Uniform::FogColor, Rgb(s.fogColor));
  p.Set(Uniform::Fog, Vec3(s.fogStart, 1.0f / std::max(s.fogEnd - s.fogStart, 0.001f), s.fog ? 1.0f : 0.0f));
  if (unlit) return &p;
  p.Set(Uniform::SunDir, gathered.sun ? gathered.sun->direction() : -kUp);
  p.Set(Uniform::SunColor, gathered.sun ? Rgb(gathered.sun->color) * gathered.sun->intensity : Vec3(0.0f));
  p.Set(Uniform::AmbientSky, Rgb(s.ambientSky));
  p.Set(Uniform::AmbientGround, Rgb(s.ambientGround));
  p.Set(Uniform::ShadowMatrix, shadow.lookup);
  p.Set(Uniform::ShadowParams, shadow.params);
  p.Set(Uniform::ShadowNormalOffset, shadow.normalOffset);
  p.Set(Uniform::PointPosRange, view.lighting.lights.data(), points);
  p.Set(Uniform::PointColor, view.pointColor, points);
  return &p;
}

// Walks the list once and joins only neighbours, so the order of the list is kept and decides how
// well it batches; 70 like items become runs of 32, 32 and 6. Prepare sees only the first item of
// a run, so `same` has to compare everything prepare depends on.
template <class Same, class Prepare>
void Renderer::Impl::DrawRuns(const std::vector<const DrawItem*>& items, Same&& same, Prepare&& prepare) {
  Mat4 models[gl::kMaxInstances];
  for (size_t first = 0; first < items.size();) {
    const DrawItem& item = *items[first];
    size_t end = first + 1;
    while (end < items.size() && end - first < gl::kMaxInstances && same(item, *items[end])) ++end;
    const gl::GpuMesh* mesh = cache.Mesh(item.renderer->mesh);
    // Prepare is skipped for a mesh that can't be drawn, and a null program skips the whole run.
    // The program it returns must already be in use, because the matrices are set on it right
    // after.
    const gl::Program* program = mesh ? prepare(item) : nullptr;
    const int count = static_cast<int>(end - first);
    if (program) {
      // Copied side by side because GL takes the matrices as one contiguous array.
      for (int k = 0; k < count; ++k) models[k] = items[first + k]->model;
      program->Set(Uniform::Models, models, count);
      glBindVertexArray(mesh->vao);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
      ++stats.drawCalls;
      stats.triangles += item.triangles * count;
    }
    first = end;
  }
}

void Renderer::Impl::DrawItems(const std::vector<const DrawItem*>& items) {
  const Material* bound = nullptr;
  const gl::Program* program = nullptr;
  bool culling = true;
  bool mirrored = false;
  const ViewLighting& lighting = view.lighting;
  auto same = [&](const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.material == b.material && a.mirrored == b.mirrored &&
           lighting.Shadowed(a) == lighting.Shadowed(b) && lighting.PointLit(a) == lighting.PointLit(b);
  };
  DrawRuns(items, same, [&](const DrawItem& item) -> const gl::Program* {
    const Material& m = *item.material;
    const gl::Program* wanted =
        SurfaceProgram(m.shader == Shader::Unlit, lighting.Shadowed(item) ? shadow.taps : 0,
                       lighting.PointLit(item) ? static_cast<int>(view.lighting.lights.size()) : 0);
    if (!wanted) return nullptr;
    if (wanted != program) {
      program = wanted;
      program->Use();
      bound = nullptr;
    }
    if (&m != bound) {
      bound = &m;
      program->Set(Uniform::Color, m.color());
      program->Set(Uniform::SpecColor, m.specColor());
      program->Set(Uniform::Shininess, clamp01(m.shininess));
      program->Set(Uniform::TexST, Vec4(m.mainTextureScale, m.mainTextureOffset));
      glActiveTexture(GL_TEXTURE0 + gl::kMainTexUnit);
      glBindTexture(GL_TEXTURE_2D, cache.Texture(m.mainTexture()));
      if (m.doubleSided == culling) {
        culling = !m.doubleSided;
        if (culling)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
      }
    }
    if (item.mirrored != mirrored) {
      mirrored = item.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    return program;
  });
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
}

void Renderer::Impl::DrawView(const Camera& camera, float aspect, int pictureHeight) {
  const Mat4 viewProj = camera.projectionMatrix(aspect) * camera.viewMatrix();
  const Frustum frustum = Frustum::FromMatrix(viewProj);
  const bool picture = pictureHeight > 0;
  BeginView(camera, viewProj, frustum, picture);
  glActiveTexture(GL_TEXTURE0 + gl::kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());

  const float detailCut =
      picture ? DetailCut(kPictureSmallestPixels, pictureHeight, camera.fieldOfView) : 0.0f;
  std::vector<const DrawItem*> opaque = Cull(gathered.opaque, frustum, camera, stats.culled, detailCut);
  SortOpaque(opaque, view.lighting);
  DrawItems(opaque);
  if (camera.clearFlags == CameraClear::Sky) DrawSky(camera, viewProj);

  // Transparent meshes not writing depth, so those behind still show.
  std::vector<const DrawItem*> clear = Cull(gathered.transparent, frustum, camera, stats.culled, detailCut);
  SortTransparent(clear, view.lighting.eye);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawItems(clear);
  DrawParticles(camera, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::Impl::DrawCamera(Camera& camera, int screenWidth, int screenHeight) {
  gl::Framebuffer* target = camera.targetTexture ? cache.Target(camera.targetTexture) : nullptr;
  if (camera.targetTexture && !target) return;
  const bool small = target && camera.smallPicture;
  if (small) {
    long& drawnAt = cache.DrawnAt(*camera.targetTexture);
    if (!RedrawsPicture(frame, drawnAt, stats.frameMs)) {
      ++stats.picturesKept;
      return;
    }
    drawnAt = frame;
  }
  const int w = target ? target->width() : screen.width;
  const int h = target ? target->height() : screen.height;
  const GLuint destination = target ? target->drawFbo() : screen.fbo;
  const float aspect = camera.aspect(screenWidth, screenHeight);

  // With the sun-shaft effect the view is drawn aside first; the effect then writes the result.
  const auto* effect = camera.gameObject().GetComponent<SunShafts>();
  const bool shafts = effect && effect->enabled() && effect->sun() && SceneTarget(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, shafts ? sceneTarget.drawFbo() : destination);
  glViewport(0, 0, w, h);
  const Color clear =
      camera.clearFlags == CameraClear::SolidColor ? camera.backgroundColor : gathered.settings->skyHorizon;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  switch (camera.clearFlags) {
    case CameraClear::Sky:
    case CameraClear::SolidColor:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }
  DrawView(camera, aspect, small ? h : 0);
  if (shafts) SunShaftsPass(camera, *effect, aspect, destination, w, h);
  if (target) target->Resolve();
  ++stats.cameras;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create() {
  std::unique_ptr<Renderer> r(new Renderer());
  // Callers get null instead of a renderer that can't draw, and have to check for it.
  if (!r->impl_->Build()) {
    log::Error("the renderer cannot start; nothing will be drawn");
    return nullptr;
  }
  return r;
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

bool Renderer::Impl::ReduceScreen(int width, int height, float scale) {
  screen = {0, width, height};
  if (scale >= 1.0f) return false;
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const bool ready = (reducedScreen.valid() && reducedScreen.width() == w && reducedScreen.height() == h) ||
                     reducedScreen.Create(w, h, gl::Framebuffer::Depth::Bits24);
  if (!ready) return false;
  screen = {reducedScreen.drawFbo(), w, h};
  // A camera that clears nothing draws over what was there, as it would on the screen.
  glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
  glViewport(0, 0, w, h);
  const Color sky = gathered.settings->skyHorizon;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void Renderer::Render(const RenderWorld& world, const Quality& quality, int width, int height, float scale) {
  Impl& m = *impl_;
  const Clock::time_point start = Clock::now();
  const float frameMs =
      m.frame > 0 ? std::chrono::duration<float, std::milli>(start - m.lastStart).count() : 0.0f;
  const float gpuMs = m.stats.gpuMs;
  m.lastStart = start;
  m.stats = {};
  m.stats.frameMs = frameMs;
  m.stats.gpuMs = gpuMs;
  if (m.timing) {
    // The query of the frame before last has had a whole frame to finish; never wait for it.
    const GLuint previous = m.timers[(m.frame + 1) % 2];
    GLint ready = 0;
    if (m.frame >= 2) glGetQueryObjectiv(previous, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready) {
      GLuint64 ns = 0;
      glGetQueryObjectui64v(previous, GL_QUERY_RESULT, &ns);
      m.stats.gpuMs = static_cast<float>(ns) * 1e-6f;
    }
    glBeginQuery(GL_TIME_ELAPSED, m.timers[m.frame % 2]);
  }

  m.cache.Sweep();
  m.quality = &quality.current();
  const bool shadowsAllowed = quality.shadows();
  Gather(world, m.gathered);

  glDisable(GL_SCISSOR_TEST);  // the GUI leaves it on
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the game's triangles wind clockwise, and the view flip keeps screen order
  glVertexAttrib3f(gl::kNormalSlot, 0.0f, 1.0f, 0.0f);
  glVertexAttrib4f(gl::kColorSlot, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib2f(gl::kUvSlot, 0.0f, 0.0f);

  m.shadow = {};
  // One shadow map per frame, fitted to the main view; the mirror shares it.
  const Camera* reference = Camera::Main(world);
  if (!reference && !m.gathered.cameras.empty()) reference = m.gathered.cameras.back();
  if (reference && shadowsAllowed) m.ShadowPass(*reference, reference->aspect(width, height));
  const bool reduced = !m.gathered.cameras.empty() && m.ReduceScreen(width, height, scale);
  for (Camera* camera : m.gathered.cameras) m.DrawCamera(*camera, width, height);
  if (reduced) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.reducedScreen.readFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m.screen.width, m.screen.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  if (m.timing) glEndQuery(GL_TIME_ELAPSED);
  ++m.frame;
  m.stats.cpuMs = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
}

namespace {
// Returns four bytes per pixel with the top row first, or nothing when a side is zero. Only the
// read binding is changed.
std::vector<uint8_t> ReadPixels(GLuint fbo, int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL's first row is the bottom one.
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps each row with its opposite. With height 5, rows 0 and 4 and rows 1 and 3 change places,
  // and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (height - 1 - y) * row);
  return pixels;
}
}  // namespace

// Reads the single-sampled side, so multisampled drawing shows up only after DrawCamera has
// resolved it. A texture not drawn yet gets its target here and reads as black; a null one gives
// an empty result.
std::vector<uint8_t> Renderer::ReadTexture(const std::shared_ptr<RenderTexture>& texture) {
  const gl::Framebuffer* target = impl_->cache.Target(texture);
  if (!target) return {};
  return ReadPixels(target->readFbo(), target->width(), target->height());
}

}  // namespace rv
