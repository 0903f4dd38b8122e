#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace rv {

void Camera::OnEnable() { scene().render().Add(*this); }
void Camera::OnDisable() { scene().render().Remove(*this); }

float Camera::aspect(int screenWidth, int screenHeight) const {
  if (targetTexture) return static_cast<float>(targetTexture->width()) / targetTexture->height();
  return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  const Mat4 world =
      glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The pose leaves out the object's scale. A point 5 m ahead has z = 5 after the inverse and -5
  // after the flip.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
  return glm::perspective(fieldOfView * kDegToRad, aspectRatio, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspectRatio) const {
  const Vec4 eye = viewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(aspectRatio) * eye;
  // A point level with the camera has w = 0, so a tiny value stands in to avoid dividing by zero.
  const float w = clip.w != 0.0f ? clip.w : kFloatEpsilon;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

std::vector<Camera*> Camera::DrawOrder(std::vector<Camera*> cameras) {
  // Screen cameras of depth 1 and 0 with a texture camera of depth 5 come out as 5, 0, 1.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  return cameras;
}

Camera* Camera::Main(const RenderWorld& world) {
  for (Camera* c : world.cameras())
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

}  // namespace rv
