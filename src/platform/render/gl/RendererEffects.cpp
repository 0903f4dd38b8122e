/*
 * Adds what the meshes do not give a view: a sky in the uncovered pixels, smoke as camera-facing
 * billboards, and streaks spreading from the sun. The sky and the smoke go into whichever
 * framebuffer is bound and take their sun, colours and fog from `gathered`, whose settings must be
 * set by then. The streaks come last, because their pass samples the colour and depth of a view
 * already drawn into `sceneTarget` and writes the combined picture to another framebuffer. The
 * full-screen steps share one triangle helper, which leaves face culling on.
 */
#include <epoxy/gl.h>

#include <algorithm>

#include "RendererImpl.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SunShafts.h"

namespace rv {

using gl::Uniform;

namespace {
constexpr int kShaftDownsample = 4;  // the streaks are made at a quarter of the view size
constexpr float kShaftBlurSteps[] = {0.08f, 0.04f, 0.02f};  // of the way to the sun per sample, per pass
}  // namespace

void Renderer::Impl::DrawSky(const Camera& camera, const Mat4& viewProj) {
  const RenderSettings& s = *gathered.settings;
  sky.Use();
  sky.Set(Uniform::InvViewProj, glm::inverse(viewProj));
  sky.Set(Uniform::CameraPos, camera.transform().position());
  sky.Set(Uniform::SkyZenith, Rgb(s.skyZenith));
  sky.Set(Uniform::SkyHorizon, Rgb(s.skyHorizon));
  sky.Set(Uniform::SkyGround, Rgb(s.groundColor));
  sky.Set(Uniform::SunDir, gathered.sun ? gathered.sun->direction() : -kUp);
  sky.Set(Uniform::SunColor, gathered.sun ? Rgb(gathered.sun->color) * gathered.sun->intensity : Vec3(0.0f));
  // Behind everything already drawn: only the uncovered pixels pay for the sky.
  glDepthMask(GL_FALSE);
  FullscreenTriangle();
  // Depth clears obey this mask too, so leaving it off would carry old depth into later drawing.
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::DrawParticles(const Camera& camera, const Mat4& viewProj) {
  if (gathered.smoke.empty()) return;
  const Vec3 camPos = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  struct Billboard {
    float depth;
    Vec4 centreSize;
    Vec4 color;
  };
  std::vector<Billboard> boards;
  for (const ParticleSystem* p : gathered.smoke)
    for (const Particle& particle : p->particles()) {
      // Distance along the view direction, not straight to the camera. With a near plane at 0.3, a
      // puff centred 0.3 ahead is dropped.
      const float depth = Dot(particle.position - camPos, forward);
      if (depth <= camera.nearClipPlane) continue;
      boards.push_back({depth, Vec4(particle.position, p->SizeOf(particle)),
                        Color(Vec3(p->startColor), p->AlphaOf(particle))});
    }
  if (boards.empty()) return;
  // Far to near, so nearer puffs blend over farther ones.
  std::sort(boards.begin(), boards.end(),
            [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
  // The farthest come first, so the cut falls on them: of 5000 boards the first 904 go and the
  // nearest 4096 stay. glBufferSubData cannot grow a buffer, so this also bounds the upload to
  // 4096 * 8 * 4 = 131072 bytes.
  if (boards.size() > kMaxParticlesDrawn) boards.erase(boards.begin(), boards.end() - kMaxParticlesDrawn);
  std::vector<float> data;
  data.reserve(boards.size() * kParticleFloats);
  for (const Billboard& b : boards) {
    data.insert(data.end(), {b.centreSize.x, b.centreSize.y, b.centreSize.z, b.centreSize.w});
    data.insert(data.end(), {b.color.r, b.color.g, b.color.b, b.color.a});
  }
  const RenderSettings& s = *gathered.settings;
  particles.Use();
  particles.Set(Uniform::ViewProj, viewProj);
  particles.Set(Uniform::CamRight, camera.transform().right());
  particles.Set(Uniform::CamUp, camera.transform().up());
  particles.Set(Uniform::CameraPos, camPos);
  particles.Set(Uniform::AmbientSky, Rgb(s.ambientSky));
  particles.Set(Uniform::SunColor,
                gathered.sun ? Rgb(gathered.sun->color) * gathered.sun->intensity : Vec3(0.0f));
  particles.Set(Uniform::FogColor, Rgb(s.fogColor));
  // Start, inverse length and an on/off flag. Fog from 50 to 250 gives 1 / 200 = 0.005; the 0.001
  // floor avoids dividing by zero when start and end meet.
  particles.Set(Uniform::Fog,
                Vec3(s.fogStart, 1.0f / std::max(s.fogEnd - s.fogStart, 0.001f), s.fog ? 1.0f : 0.0f));
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
  glDisable(GL_CULL_FACE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(boards.size()));
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.particles += static_cast<int>(boards.size());
}

// Reallocates only when the size changes; false means there is no target to draw into. Depth is a
// texture because SunShaftsPass samples it.
bool Renderer::Impl::SceneTarget(int w, int h) {
  if (sceneTarget.valid() && sceneTarget.width() == w && sceneTarget.height() == h) return true;
  return sceneTarget.Create(w, h, gl::Framebuffer::Depth::Texture24);
}

void Renderer::Impl::FullscreenTriangle() const {
  glDisable(GL_CULL_FACE);  // it has no back to hide
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
}

void Renderer::Impl::SunShaftsPass(const Camera& camera, const SunShafts& effect, float aspect,
                                   GLuint destination, int w, int h) {
  // A 1280x720 view gives 320x180; the floor of 1 keeps a tiny view from asking for an empty
  // target.
  const int sw = std::max(1, w / kShaftDownsample), sh = std::max(1, h / kShaftDownsample);
  // Both targets are always created together, so checking one size covers both.
  if (shaftA.width() != sw || shaftA.height() != sh) {
    shaftA.Create(sw, sh, gl::Framebuffer::Depth::None);
    shaftB.Create(sw, sh, gl::Framebuffer::Depth::None);
  }
  const Vec3 sunAt = camera.WorldToViewportPoint(effect.sun()->transform().position(), aspect);
  // A sun behind the camera still projects to a point, so its depth decides. When false, the
  // composite below still runs, with black streaks, so the scene reaches `destination`.
  const bool visible = sunAt.z > 0.0f && shaftA.valid() && shaftB.valid();
  glDisable(GL_DEPTH_TEST);
  if (visible) {
    glViewport(0, 0, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, shaftA.drawFbo());
    shaftMask.Use();
    shaftMask.Set(Uniform::SunScreen, Vec2(sunAt));
    shaftMask.Set(Uniform::ShaftParams,
                  Vec4(std::max(effect.radius, 0.01f), effect.skyThreshold, aspect, 0.0f));
    glActiveTexture(GL_TEXTURE0 + gl::kSourceUnit);
    glBindTexture(GL_TEXTURE_2D, sceneTarget.colorTexture());
    glActiveTexture(GL_TEXTURE0 + gl::kDepthUnit);
    glBindTexture(GL_TEXTURE_2D, sceneTarget.depthTexture());
    FullscreenTriangle();
    shaftBlur.Use();
    shaftBlur.Set(Uniform::SunScreen, Vec2(sunAt));
    gl::Framebuffer* from = &shaftA;
    gl::Framebuffer* to = &shaftB;
    for (float step : kShaftBlurSteps) {
      glBindFramebuffer(GL_FRAMEBUFFER, to->drawFbo());
      shaftBlur.Set(Uniform::BlurStep, step);
      glActiveTexture(GL_TEXTURE0 + gl::kSourceUnit);
      glBindTexture(GL_TEXTURE_2D, from->colorTexture());
      FullscreenTriangle();
      // A texture must not be sampled while it is drawn into, hence two targets. After the swap
      // `from` holds the newest result: shaftB after three passes.
      std::swap(from, to);
    }
    glActiveTexture(GL_TEXTURE0 + gl::kShaftsUnit);
    glBindTexture(GL_TEXTURE_2D, from->colorTexture());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
  glViewport(0, 0, w, h);
  shaftComposite.Use();
  shaftComposite.Set(Uniform::ShaftColor, visible ? Rgb(effect.sunColor) * effect.intensity : Vec3(0.0f));
  glActiveTexture(GL_TEXTURE0 + gl::kSourceUnit);
  glBindTexture(GL_TEXTURE_2D, sceneTarget.colorTexture());
  FullscreenTriangle();
  glEnable(GL_DEPTH_TEST);
}

}  // namespace rv
