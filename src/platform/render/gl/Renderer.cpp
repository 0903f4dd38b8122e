#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/Frustum.h"
#include "GlResources.h"
#include "GlShaders.h"
#include "platform/render/Light.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "RendererImpl.h"
#include "platform/core/Scene.h"
#include "platform/render/SunShafts.h"

namespace rv {

using gl::Uniform;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kShadowCasterMargin = 60.0f;  // m behind the view towards the sun where casters still count
constexpr float kShadowFadeShare = 0.2f;      // of the shadow distance over which shadows fade out
constexpr float kShadowNormalOffsetTexels = 1.5f;  // acne guard: lookups move off the surface by this

Mat4 FlipZ() { return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)); }
const Material& DefaultMaterial() {
  static const Material material;
  return material;
}
const RenderSettings& DefaultSettings() {
  static const RenderSettings settings;
  return settings;
}

}  // namespace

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
  glVertexAttribPointer(gl::kPositionSlot, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, kMaxParticlesDrawn * kParticleFloats * sizeof(float), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(gl::kInstanceCenterSizeSlot);
  glVertexAttribPointer(gl::kInstanceCenterSizeSlot, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                        nullptr);
  glVertexAttribDivisor(gl::kInstanceCenterSizeSlot, 1);
  glEnableVertexAttribArray(gl::kInstanceColorSlot);
  glVertexAttribPointer(gl::kInstanceColorSlot, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(gl::kInstanceColorSlot, 1);
  glBindVertexArray(0);

  // Timer queries are a desktop feature; without them the GPU figure stays unknown.
  timing = epoxy_is_desktop_gl();
  if (timing) glGenQueries(2, timers);
  return shadowMap.CreateShadowMap(1);  // a valid map is always bound, even with shadows off
}

Renderer::Impl::~Impl() {
  if (timing) glDeleteQueries(2, timers);
  const GLuint vaos[] = {emptyVao, particleVao};
  const GLuint buffers[] = {cornerVbo, instanceVbo};
  glDeleteVertexArrays(2, vaos);
  glDeleteBuffers(2, buffers);
}

void Renderer::Impl::Add(const MeshRenderer& r) {
  const gl::GpuMesh* mesh = cache.Mesh(r.mesh);
  if (!mesh) return;
  const Material& material = r.material ? *r.material : DefaultMaterial();
  DrawItem item{mesh,
                &material,
                cache.Texture(material.mainTexture()),
                r.transform().localToWorldMatrix(),
                {},
                r.gameObject().layer,
                r.mesh->triangleCount(),
                r.castShadows,
                r.receiveShadows,
                false};
  item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
  item.bounds = r.mesh->bounds().Transformed(item.model);
  if (material.shader == Shader::Transparent) {
    item.castShadows = false;  // see-through sheets (skid marks, glass) throw no shadow
    transparent.push_back(item);
  } else {
    opaque.push_back(item);
  }
}

void Renderer::Impl::Gather(Scene& scene) {
  opaque.clear();
  transparent.clear();
  pointLights.clear();
  cameras.clear();
  smoke.clear();
  sun = nullptr;
  settings = nullptr;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& c : object->components()) {
      if (!c->enabled()) continue;
      Component* component = c.get();
      if (auto* r = dynamic_cast<MeshRenderer*>(component)) {
        Add(*r);
      } else if (auto* light = dynamic_cast<Light*>(component)) {
        if (light->type == LightType::Point)
          pointLights.push_back(light);
        else if (!sun)
          sun = light;
      } else if (auto* camera = dynamic_cast<Camera*>(component)) {
        cameras.push_back(camera);
      } else if (auto* p = dynamic_cast<ParticleSystem*>(component)) {
        if (p->particleCount() > 0) smoke.push_back(p);
      } else if (auto* s = dynamic_cast<RenderSettings*>(component)) {
        if (!settings) settings = s;
      }
    }
  }
  if (!settings) settings = &DefaultSettings();
  cameras = Camera::DrawOrder(std::move(cameras));
  // Grouped by program, material and mesh: few state changes, and runs of one mesh draw at once.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
    if (a.receiveShadows != b.receiveShadows) return a.receiveShadows;
    if (a.material != b.material) return a.material < b.material;
    if (a.mirrored != b.mirrored) return b.mirrored;
    return a.mesh < b.mesh;
  });
}

void Renderer::Impl::ShadowPass(const Camera& reference, float aspect) {
  shadow = {};
  if (!sun || sun->shadows == LightShadows::None || !quality) return;
  const int size = quality->shadowMapSize;
  if (shadowMap.width() != size && !shadowMap.CreateShadowMap(size)) return;

  // The light looks along the sun's direction; fit a square around the view's slice up to the
  // shadow distance, seen from the light.
  const float distance = std::min(quality->shadowDistance, reference.farClipPlane);
  const Mat4 lightView = FlipZ() * glm::inverse(glm::mat4_cast(sun->transform().rotation()));
  const Mat4 projection = reference.projectionMatrix(aspect);
  const Mat4 toWorld = glm::inverse(projection * reference.viewMatrix());
  const Vec4 farClip = projection * Vec4(0.0f, 0.0f, -distance, 1.0f);
  Vec3 lo(1e30f), hi(-1e30f);
  for (float z : {-1.0f, farClip.z / farClip.w})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) {
        const Vec4 w = toWorld * Vec4(x, y, z, 1.0f);
        const Vec3 l = Vec3(lightView * Vec4(Vec3(w) / w.w, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
      }
  // A square whose side only changes in coarse steps and whose centre moves by whole texels: the
  // shadow edges stay put while the camera turns and drives.
  const float step = distance / 16.0f;
  const float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / step) * step;
  const float texel = side / size;
  Vec2 centre = (Vec2(lo) + Vec2(hi)) * 0.5f;
  centre = glm::floor(centre / texel) * texel;
  const float half = side * 0.5f;
  // OpenGL eye space looks down -z: the near plane is at -z = -hi.z - margin.
  const Mat4 lightProj = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                    -hi.z - kShadowCasterMargin, -lo.z);
  shadow.viewProj = lightProj * lightView;
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadow.lookup = bias * shadow.viewProj;
  shadow.taps = sun->shadows == LightShadows::Hard ? 1 : quality->shadowFilterTaps;
  const float fade = distance * kShadowFadeShare;
  shadow.params = Vec4(1.0f / size, clamp01(sun->shadowStrength), distance - fade, 1.0f / fade);
  shadow.normalOffset = texel * kShadowNormalOffsetTexels;
  shadow.on = true;

  const Frustum frustum = Frustum::FromMatrix(shadow.viewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.drawFbo());
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin sheets and open meshes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  shadowCaster.Use();
  shadowCaster.Set(Uniform::ViewProj, shadow.viewProj);
  std::vector<const DrawItem*> casters;
  for (const DrawItem& item : opaque)
    if (item.castShadows && frustum.Intersects(item.bounds)) casters.push_back(&item);
  stats.shadowCasters += static_cast<int>(casters.size());
  DrawRuns(
      casters, [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; },
      [&](const DrawItem&) { return &shadowCaster; });
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void Renderer::Impl::BeginView(const Camera& camera, const Mat4& viewProj, const Frustum& frustum) {
  ++view.serial;
  view.viewProj = viewProj;
  view.cameraPos = camera.transform().position();
  // The nearest point lights that reach into the view.
  std::vector<const Light*> lights;
  for (const Light* l : pointLights)
    if (frustum.IntersectsSphere(l->transform().position(), l->range)) lights.push_back(l);
  const size_t wanted = std::min<size_t>(quality ? quality->pixelLightCount : 0, gl::kMaxPointLights);
  const size_t count = std::min(wanted, lights.size());
  const Vec3 eye = view.cameraPos;
  std::partial_sort(
      lights.begin(), lights.begin() + count, lights.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
      });
  view.points = static_cast<int>(count);
  for (size_t i = 0; i < count; ++i) {
    view.pointPosRange[i] = Vec4(lights[i]->transform().position(), std::max(lights[i]->range, 0.001f));
    view.pointColor[i] = Rgb(lights[i]->color) * lights[i]->intensity;
  }
}

Renderer::Impl::Surface* Renderer::Impl::Variant(bool unlit, int taps, int points) {
  const int key = unlit ? -1 : taps * (gl::kMaxPointLights + 1) + points;
  Surface& surface = surfaces[key];
  if (surface.built) return &surface;
  const std::string defines = unlit ? "#define UNLIT\n"
                                    : "#define SHADOW_TAPS " + std::to_string(taps) +
                                          "\n#define POINT_LIGHTS " + std::to_string(points) + "\n";
  if (!surface.program.Build(unlit ? "unlit" : "lit", gl::source::kSurfaceVertex,
                             gl::source::kSurfaceFragment, defines)) {
    surfaces.erase(key);
    return nullptr;
  }
  surface.built = true;
  return &surface;
}

const gl::Program* Renderer::Impl::SurfaceProgram(bool unlit, int taps) {
  const int points = unlit ? 0 : view.points;
  Surface* surface = Variant(unlit, taps, points);
  if (!surface) return nullptr;
  const gl::Program& p = surface->program;
  if (surface->view == view.serial) return &p;
  surface->view = view.serial;
  const RenderSettings& s = *settings;
  p.Use();
  p.Set(Uniform::ViewProj, view.viewProj);
  p.Set(Uniform::CameraPos, view.cameraPos);
  p.Set(Uniform::FogColor, Rgb(s.fogColor));
  p.Set(Uniform::Fog, Vec3(s.fogStart, 1.0f / std::max(s.fogEnd - s.fogStart, 0.001f), s.fog ? 1.0f : 0.0f));
  if (unlit) return &p;
  p.Set(Uniform::SunDir, sun ? sun->direction() : -kUp);
  p.Set(Uniform::SunColor, sun ? Rgb(sun->color) * sun->intensity : Vec3(0.0f));
  p.Set(Uniform::AmbientSky, Rgb(s.ambientSky));
  p.Set(Uniform::AmbientGround, Rgb(s.ambientGround));
  p.Set(Uniform::ShadowMatrix, shadow.lookup);
  p.Set(Uniform::ShadowParams, shadow.params);
  p.Set(Uniform::ShadowNormalOffset, shadow.normalOffset);
  p.Set(Uniform::PointPosRange, view.pointPosRange, points);
  p.Set(Uniform::PointColor, view.pointColor, points);
  return &p;
}

std::vector<const DrawItem*> Renderer::Impl::Visible(const std::vector<DrawItem>& items,
                                                     const Frustum& frustum, const Camera& camera,
                                                     unsigned skip) {
  std::vector<const DrawItem*> visible;
  visible.reserve(items.size());
  for (const DrawItem& item : items) {
    if (camera.Shows(item.layer) && item.texture != skip && frustum.Intersects(item.bounds))
      visible.push_back(&item);
    else
      ++stats.culled;
  }
  return visible;
}

template <class Same, class Prepare>
void Renderer::Impl::DrawRuns(const std::vector<const DrawItem*>& items, Same&& same, Prepare&& prepare) {
  Mat4 models[gl::kMaxInstances];
  for (size_t first = 0; first < items.size();) {
    const DrawItem& item = *items[first];
    size_t end = first + 1;
    while (end < items.size() && end - first < gl::kMaxInstances && same(item, *items[end])) ++end;
    const gl::Program* program = prepare(item);
    const int count = static_cast<int>(end - first);
    if (program) {
      for (int k = 0; k < count; ++k) models[k] = items[first + k]->model;
      program->Set(Uniform::Models, models, count);
      glBindVertexArray(item.mesh->vao);
      glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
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
  auto same = [](const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.material == b.material && a.receiveShadows == b.receiveShadows &&
           a.mirrored == b.mirrored;
  };
  DrawRuns(items, same, [&](const DrawItem& item) -> const gl::Program* {
    const Material& m = *item.material;
    const gl::Program* wanted =
        SurfaceProgram(m.shader == Shader::Unlit, shadow.on && item.receiveShadows ? shadow.taps : 0);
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
      glBindTexture(GL_TEXTURE_2D, item.texture);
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

void Renderer::Impl::DrawView(const Camera& camera, float aspect, unsigned skipTexture) {
  const Mat4 viewProj = camera.projectionMatrix(aspect) * camera.viewMatrix();
  const Frustum frustum = Frustum::FromMatrix(viewProj);
  BeginView(camera, viewProj, frustum);
  glActiveTexture(GL_TEXTURE0 + gl::kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());

  // Opaque meshes in the frame's material order: on the software renderer a change of material
  // costs more than the pixels drawing near to far would save.
  DrawItems(Visible(opaque, frustum, camera, skipTexture));
  if (camera.clearFlags == CameraClear::Sky) DrawSky(camera, viewProj);

  // Transparent meshes far to near, not writing depth so those behind still show.
  const Vec3 eye = camera.transform().position();
  auto distance = [&](const DrawItem* item) { return glm::distance(item->bounds.center(), eye); };
  std::vector<const DrawItem*> clear = Visible(transparent, frustum, camera, skipTexture);
  std::sort(clear.begin(), clear.end(),
            [&](const DrawItem* a, const DrawItem* b) { return distance(a) > distance(b); });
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
  const int w = target ? target->width() : screenWidth;
  const int h = target ? target->height() : screenHeight;
  const GLuint destination = target ? target->drawFbo() : 0;
  const float aspect = camera.aspect(screenWidth, screenHeight);

  // With the sun-shaft effect the view is drawn aside first; the effect then writes the result.
  const auto* effect = camera.gameObject().GetComponent<SunShafts>();
  const bool shafts = effect && effect->enabled() && effect->sun() && SceneTarget(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, shafts ? sceneTarget.drawFbo() : destination);
  glViewport(0, 0, w, h);
  const Color clear =
      camera.clearFlags == CameraClear::SolidColor ? camera.backgroundColor : settings->skyHorizon;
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
  // A camera never samples the picture it is drawing (the mirror's camera sees the mirror's back).
  DrawView(camera, aspect, target ? target->colorTexture() : 0);
  if (shafts) SunShaftsPass(camera, *effect, aspect, destination, w, h);
  if (target) target->Resolve();
  ++stats.cameras;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create() {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->impl_->Build()) {
    log::Error("the renderer cannot start; nothing will be drawn");
    return nullptr;
  }
  return r;
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::Render(Scene& scene, int width, int height) {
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
  m.quality = &scene.engine().quality().current();
  const bool shadowsAllowed = scene.engine().quality().shadows();
  m.Gather(scene);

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
  if (!m.cameras.empty() && shadowsAllowed) {
    // One shadow map per frame, fitted to the main view; the mirror shares it.
    Camera* reference = Camera::Main(scene);
    if (!reference || std::find(m.cameras.begin(), m.cameras.end(), reference) == m.cameras.end())
      reference = m.cameras.back();
    m.ShadowPass(*reference, reference->aspect(width, height));
  }
  for (Camera* camera : m.cameras) m.DrawCamera(*camera, width, height);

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
std::vector<uint8_t> ReadPixels(GLuint fbo, int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL's first row is the bottom one.
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (height - 1 - y) * row);
  return pixels;
}
}  // namespace

std::vector<uint8_t> Renderer::ReadTexture(const std::shared_ptr<RenderTexture>& texture) {
  const gl::Framebuffer* target = impl_->cache.Target(texture);
  if (!target) return {};
  return ReadPixels(target->readFbo(), target->width(), target->height());
}

}  // namespace rv
