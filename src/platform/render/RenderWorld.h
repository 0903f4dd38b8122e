#pragma once
// What a scene has to draw: every enabled renderer, light, camera, particle system and render
// settings of an active object, in the order they were enabled. The components join when enabled
// and leave when disabled or destroyed, so a frame never searches the scene for them. Headless runs
// keep the lists too; nothing reads them there.
#include <algorithm>
#include <vector>

namespace rv {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

class RenderWorld {
 public:
  void Add(MeshRenderer& r) { Join(renderers_, r); }
  void Remove(MeshRenderer& r) { Leave(renderers_, r); }
  void Add(Light& l) { Join(lights_, l); }
  void Remove(Light& l) { Leave(lights_, l); }
  void Add(Camera& c) { Join(cameras_, c); }
  void Remove(Camera& c) { Leave(cameras_, c); }
  void Add(ParticleSystem& p) { Join(particles_, p); }
  void Remove(ParticleSystem& p) { Leave(particles_, p); }
  void Add(RenderSettings& s) { Join(settings_, s); }
  void Remove(RenderSettings& s) { Leave(settings_, s); }

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  // The first enabled one, or null: the scene's sky, ambient light and fog.
  const RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }

 private:
  template <class T>
  static void Join(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
  }
  // Order is kept: the first light or settings enabled stays the one used.
  template <class T>
  static void Leave(std::vector<T*>& list, T& item) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
  }

  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<ParticleSystem*> particles_;
  std::vector<RenderSettings*> settings_;
};

}  // namespace rv
