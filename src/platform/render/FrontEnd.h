#pragma once
// The renderer's front end, free of GL so that it runs and is tested headless: what a frame draws,
// gathered from the scene's render world, culled per view and put in draw order. The GL back end
// (gl/) turns these lists into draw calls and nothing else.
#include <optional>
#include <vector>

#include "platform/render/Bounds.h"

namespace rv {

class Camera;
class Frustum;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class RenderWorld;

// One mesh to draw this frame, with everything the passes need worked out once.
struct DrawItem {
  const MeshRenderer* renderer;  // the back end draws its mesh
  const Mesh* mesh;
  const Material* material;
  Mat4 model;
  Bounds bounds;  // world
  int layer;
  int triangles;
  bool castShadows;
  bool receiveShadows;
  bool mirrored;  // placed with a negative scale: its faces wind the other way on screen
};

struct FrameScene {
  std::vector<DrawItem> opaque, transparent;
  std::vector<const Light*> pointLights;
  const Light* sun = nullptr;                // the first directional light
  std::vector<Camera*> cameras;              // in draw order
  std::vector<const ParticleSystem*> smoke;  // systems with live particles
  const RenderSettings* settings = nullptr;  // never null once gathered
};

// Fills `frame` from the render world (keeping the lists' storage from the last frame).
void Gather(const RenderWorld& world, FrameScene& frame);

// The items `camera` shows within `frustum`: on its layers, and never one showing the picture the
// camera draws into (the mirror's camera sees the mirror's back). Above 0, `detailCut` also drops
// items whose box is narrower than that share of their distance from the camera (too small to
// show). `culled` counts the others.
std::vector<const DrawItem*> Cull(const std::vector<DrawItem>& items, const Frustum& frustum,
                                  const Camera& camera, int& culled, float detailCut = 0.0f);

// The share of its distance an item must span to cover `pixels` of a view `viewPixels` high
// seeing `fieldOfView` degrees from top to bottom: Cull's `detailCut`.
float DetailCut(float pixels, int viewPixels, float fieldOfView);

// Which costly parts of the lit program an item needs in one view. Shadows have faded to nothing
// at the shadow distance and a point light stops at its range, so an item beyond them is drawn by
// the program without them and looks the same.
struct ViewLighting {
  Vec3 eye{0.0f};
  float shadowReach = 0.0f;  // m from the eye; 0: the view draws no shadows
  std::vector<Vec4> lights;  // the view's point lights: position and range
  bool Shadowed(const DrawItem& item) const;
  bool PointLit(const DrawItem& item) const;
};

// By program, material and mesh: few state changes, and runs of one mesh drawn at once. Drawing
// near to far was tried: the driver's view shades about 1.4 fragments per pixel anyway, and the
// near bands saved 1 % of them for 10 to 25 % more draw calls.
void SortOpaque(std::vector<const DrawItem*>& items, const ViewLighting& lighting);
// Far to near by the box's centre: blended surfaces show what lies behind them.
void SortTransparent(std::vector<const DrawItem*>& items, const Vec3& eye);
// Opaque items that cast shadows within the light's volume, copies of one mesh side by side.
std::vector<const DrawItem*> ShadowCasters(const std::vector<DrawItem>& opaque, const Frustum& lightVolume);
// The box around what `camera` shows within `frustum` and `reach` m of its eye that takes shadows;
// none when nothing does.
std::optional<Bounds> ShadowReceivers(const FrameScene& frame, const Frustum& frustum, const Camera& camera,
                                      float reach);
// At most `wanted` point lights that reach into `frustum`, nearest to `eye` first.
std::vector<const Light*> NearestLights(const std::vector<const Light*>& lights, const Frustum& frustum,
                                        const Vec3& eye, size_t wanted);

// Whether a small picture (the mirror) is drawn again this frame. While frames come at least 60 a
// second it is drawn every second frame, and the frame between shows the last one again: it still
// changes 30 times a second or more at an even pace (each picture shown two frames, as video is),
// on a picture of a few per cent of the screen, so it does not stutter. Slower, it is drawn every frame.
// `drawnAt` is the frame it was last drawn in (-1: never), `frameMs` the last frame's length.
bool RedrawsPicture(long frame, long drawnAt, float frameMs);

// True when the first camera drawn to the screen clears all of it, so the host need not.
bool ClearsScreen(const std::vector<Camera*>& cameras);

}  // namespace rv
