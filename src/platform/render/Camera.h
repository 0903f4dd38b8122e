#pragma once
// A view of the scene. Cameras with an output texture are drawn first (their pictures are shown by
// materials, the mirror's for one); the others are drawn to the screen by increasing depth, so a
// higher depth draws on top.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderTexture.h"

namespace rv {

class RenderWorld;

enum class CameraClear { Sky, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // Joins the scene's render world while enabled on an active object.
  void OnEnable() override;
  void OnDisable() override;

  float fieldOfView = 60.0f;     // degrees, vertical
  float nearClipPlane = 0.3f;    // m
  float farClipPlane = 1000.0f;  // m
  float depth = 0.0f;            // draw order among screen cameras
  CameraClear clearFlags = CameraClear::Sky;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // SolidColor clears
  uint32_t cullingMask = 0xFFFFFFFFu;               // bit per object layer that this camera shows
  std::shared_ptr<RenderTexture> targetTexture;     // none: the screen
  // A picture shown a few dozen pixels high (the mirror): drawn into its texture without shadows,
  // lamp glow or what would cover under a pixel or two, and every second frame while frames come
  // fast. Only a camera with a texture draws so.
  bool smallPicture = false;

  // Width over height of what the camera draws into: its texture, or the screen of that size.
  float aspect(int screenWidth, int screenHeight) const;
  // World to OpenGL eye space, which looks down -z: the one place the frame's handedness flips.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // x, y 0..1 across the view from its bottom left; z the distance in front of the camera in metres
  // (negative behind it).
  Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;

  bool Shows(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

  // The order cameras are drawn in: texture cameras first, then by depth; ties keep scene order.
  static std::vector<Camera*> DrawOrder(std::vector<Camera*> cameras);
  // The first active, enabled camera tagged "MainCamera" (in the order they were enabled), or null.
  static Camera* Main(const RenderWorld& world);
};

inline constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace rv
