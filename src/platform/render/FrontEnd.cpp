#include "platform/render/FrontEnd.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"

namespace rv {

namespace {

// One shared instance, so every renderer without a material gets the same address and the items
// group together when sorted.
const Material& DefaultMaterial() {
  static const Material material;
  return material;
}
const RenderSettings& DefaultSettings() {
  static const RenderSettings settings;
  return settings;
}

// Needs a renderer with a mesh, which Gather checks before calling.
DrawItem Item(const MeshRenderer& r) {
  const Material& material = r.material ? *r.material : DefaultMaterial();
  const Mat4 model = r.transform().localToWorldMatrix();
  // The determinant is negative for an odd number of negative scale axes: (-1, 1, 1) counts as
  // mirrored, (-1, -1, 1) does not.
  return DrawItem{&r,
                  r.mesh.get(),
                  &material,
                  model,
                  r.mesh->bounds().Transformed(model),
                  r.gameObject().layer,
                  r.mesh->triangleCount(),
                  r.castShadows && material.shader != Shader::Transparent,  // see-through sheets throw none
                  r.receiveShadows,
                  glm::determinant(glm::mat3(model)) < 0.0f};
}

constexpr int kPictureStride = 2;  // frames from one picture to the next while frames come fast
constexpr float kPictureEveryFrameMs = 1000.0f / 60.0f;  // slower frames draw the picture every frame

// Program first, then material and mesh: the costlier a change, the fewer times it happens.
bool StateBefore(const DrawItem& a, const DrawItem& b, const ViewLighting& lighting) {
  if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
  const bool shadowedA = lighting.Shadowed(a), shadowedB = lighting.Shadowed(b);
  if (shadowedA != shadowedB) return shadowedA;
  const bool litA = lighting.PointLit(a), litB = lighting.PointLit(b);
  if (litA != litB) return litA;
  if (a.material != b.material) return a.material < b.material;
  if (a.mirrored != b.mirrored) return b.mirrored;
  return a.mesh < b.mesh;
}

}  // namespace

void Gather(const RenderWorld& world, FrameScene& frame) {
  frame.opaque.clear();
  frame.transparent.clear();
  frame.pointLights.clear();
  frame.smoke.clear();
  // Must be reset, because the loop below takes a directional light only while this is null and
  // would otherwise keep last frame's.
  frame.sun = nullptr;
  for (const MeshRenderer* r : world.renderers()) {
    if (!r->mesh || r->mesh->triangleCount() == 0) continue;
    const DrawItem item = Item(*r);
    (item.material->shader == Shader::Transparent ? frame.transparent : frame.opaque).push_back(item);
  }
  for (const Light* light : world.lights()) {
    if (light->type == LightType::Point)
      frame.pointLights.push_back(light);
    else if (!frame.sun)
      frame.sun = light;
  }
  for (const ParticleSystem* p : world.particleSystems())
    if (p->particleCount() > 0) frame.smoke.push_back(p);
  // DrawOrder sorts its own copy, so the world keeps the enabling order that Camera::Main searches
  // in.
  frame.cameras = Camera::DrawOrder(world.cameras());
  frame.settings = world.settings() ? world.settings() : &DefaultSettings();
}

std::vector<const DrawItem*> Cull(const std::vector<DrawItem>& items, const Frustum& frustum,
                                  const Camera& camera, int& culled, float detailCut) {
  const Texture* own = camera.targetTexture.get();
  const Vec3 eye = camera.transform().position();
  auto tooSmall = [&](const Bounds& b) {
    return detailCut > 0.0f && glm::length(b.size()) < detailCut * glm::distance(b.center(), eye);
  };
  std::vector<const DrawItem*> visible;
  visible.reserve(items.size());
  for (const DrawItem& item : items) {
    const bool ownPicture = own && item.material->mainTexture().get() == own;
    if (camera.Shows(item.layer) && !ownPicture && frustum.Intersects(item.bounds) && !tooSmall(item.bounds))
      visible.push_back(&item);
    else
      ++culled;
  }
  return visible;
}

float DetailCut(float pixels, int viewPixels, float fieldOfView) {
  return pixels * 2.0f * std::tan(glm::radians(fieldOfView) * 0.5f) /
         static_cast<float>(std::max(viewPixels, 1));
}

bool ViewLighting::Shadowed(const DrawItem& item) const {
  return item.receiveShadows && item.bounds.DistanceTo(eye) < shadowReach;
}

bool ViewLighting::PointLit(const DrawItem& item) const {
  return std::any_of(lights.begin(), lights.end(),
                     [&](const Vec4& l) { return item.bounds.DistanceTo(Vec3(l)) < l.w; });
}

void SortOpaque(std::vector<const DrawItem*>& items, const ViewLighting& lighting) {
  std::sort(items.begin(), items.end(),
            [&](const DrawItem* a, const DrawItem* b) { return StateBefore(*a, *b, lighting); });
}

void SortTransparent(std::vector<const DrawItem*>& items, const Vec3& eye) {
  // Measured from the eye to the box's centre, so items at 2, 9 and 5 m are drawn as 9, 5, 2.
  auto distance = [&](const DrawItem* item) { return glm::distance(item->bounds.center(), eye); };
  std::sort(items.begin(), items.end(),
            [&](const DrawItem* a, const DrawItem* b) { return distance(a) > distance(b); });
}

std::vector<const DrawItem*> ShadowCasters(const std::vector<DrawItem>& opaque, const Frustum& lightVolume) {
  std::vector<const DrawItem*> casters;
  for (const DrawItem& item : opaque)
    if (item.castShadows && lightVolume.Intersects(item.bounds)) casters.push_back(&item);
  // Stable, so copies of one mesh keep the order they were gathered in.
  std::stable_sort(casters.begin(), casters.end(),
                   [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
  return casters;
}

std::optional<Bounds> ShadowReceivers(const FrameScene& frame, const Frustum& frustum, const Camera& camera,
                                      float reach) {
  const Vec3 eye = camera.transform().position();
  std::optional<Bounds> box;
  for (const std::vector<DrawItem>* items : {&frame.opaque, &frame.transparent})
    for (const DrawItem& item : *items) {
      const Bounds& b = item.bounds;
      if (!item.receiveShadows || !camera.Shows(item.layer) || b.DistanceTo(eye) >= reach ||
          !frustum.Intersects(b))
        continue;
      box = box ? Bounds{glm::min(box->min, b.min), glm::max(box->max, b.max)} : b;
    }
  return box;
}

std::vector<const Light*> NearestLights(const std::vector<const Light*>& lights, const Frustum& frustum,
                                        const Vec3& eye, size_t wanted) {
  std::vector<const Light*> reaching;
  for (const Light* l : lights)
    if (frustum.IntersectsSphere(l->transform().position(), l->range)) reaching.push_back(l);
  // Limits the sort to the lights there are: with 4 wanted and 2 reaching, both are returned. Only
  // these first places are sorted, as the rest are dropped.
  const size_t count = std::min(wanted, reaching.size());
  std::partial_sort(
      reaching.begin(), reaching.begin() + count, reaching.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
      });
  reaching.resize(count);
  return reaching;
}

bool RedrawsPicture(long frame, long drawnAt, float frameMs) {
  return drawnAt < 0 || frame - drawnAt >= kPictureStride || frameMs > kPictureEveryFrameMs;
}

// Expects the cameras in draw order, since the first one without a texture decides. With no screen
// camera the answer is false, leaving the clear to the host.
bool ClearsScreen(const std::vector<Camera*>& cameras) {
  for (const Camera* c : cameras)
    if (!c->targetTexture)
      return c->clearFlags == CameraClear::Sky || c->clearFlags == CameraClear::SolidColor;
  return false;
}

}  // namespace rv
