#include "content/cars/WheelSets.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Texture.h"

namespace rv::content {

namespace {

using shapes::Axis;

constexpr int kSegments = 24;
constexpr float kRimShininess = 0.6f;
constexpr float kLipDepth = 0.03f;    // of the radius, the lip's reach over the tyre wall
constexpr float kDishShare = 0.9f;    // of the rim radius: the dark dish behind the spokes
constexpr float kHubShare = 0.2f;     // of the rim radius
constexpr float kFaceInset = 0.006f;  // m the rim stands out of the tyre's side
const Color kTyre{0.05f, 0.05f, 0.05f, 1.0f};
const Color kDish{0.1f, 0.1f, 0.11f, 1.0f};

constexpr int kThumbnailSize = 40;         // px; the list smooths it between pixels
constexpr float kThumbnailRadius = 0.34f;  // m, the tyre the thumbnail pictures

Mat4 Place(const Vec3& at, const Quat& turn = kIdentity) {
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(turn);
}

}  // namespace

GameObject* WheelSetVisual(GameObject* model, float radius, const WheelStyle& style) {
  GameObject* set = model->scene().CreateObject(model->name + style.name, model);
  const float rim = radius * style.rimShare;
  const float face = style.tyreWidth * 0.5f + kFaceInset;
  shapes::MeshBuilder b;
  b.Add(*shapes::Cylinder(radius, style.tyreWidth, kSegments, Axis::X), Mat4(1.0f), kTyre);
  b.Add(*shapes::Cylinder(rim + radius * kLipDepth, style.tyreWidth + kFaceInset, kSegments, Axis::X),
        Mat4(1.0f), style.lip);
  b.Add(*shapes::Cylinder(rim, style.tyreWidth + 2.0f * kFaceInset, kSegments, Axis::X), Mat4(1.0f),
        style.rim);
  b.Add(*shapes::Cylinder(rim * kDishShare, style.tyreWidth + 3.0f * kFaceInset, kSegments, Axis::X),
        Mat4(1.0f), kDish);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (face + 2.0f * kFaceInset);
    b.Add(*shapes::Cylinder(rim * kHubShare, kFaceInset, kSegments, Axis::X), Place(Vec3(x, 0.0f, 0.0f)),
          style.spoke);
    for (int i = 0; i < style.spokes; ++i) {
      const float a = 360.0f * static_cast<float>(i) / static_cast<float>(style.spokes);
      b.Add(
          *shapes::Box(Vec3(kFaceInset, style.spokeWidth, rim * kDishShare)),
          Place(Vec3(x, 0.0f, 0.0f), Euler(a, 0.0f, 0.0f)) * Place(Vec3(0.0f, 0.0f, rim * kDishShare * 0.5f)),
          style.spoke);
    }
  }
  auto material = std::make_shared<Material>(Shader::Lit, kWhite);
  material->shininess = kRimShininess;
  set->AddComponent<MeshRenderer>(b.Build(), material);
  return set;
}

std::shared_ptr<Texture2D> WheelThumbnail(const WheelStyle& style) {
  auto t = std::make_shared<Texture2D>(kThumbnailSize, kThumbnailSize, Color(0.0f));
  const float half = kThumbnailSize * 0.5f;
  // The same proportions as the model, seen from its side, lit from the top left.
  const float rim = style.rimShare, lip = rim + kLipDepth, dish = rim * kDishShare, hub = rim * kHubShare;
  const float spokeHalf = style.spokeWidth * 0.5f / kThumbnailRadius;  // in radii
  t->Generate([&](int px, int py) {
    const float x = (static_cast<float>(px) + 0.5f - half) / half;
    const float y = (static_cast<float>(py) + 0.5f - half) / half;
    const float r = std::sqrt(x * x + y * y);
    if (r > 1.0f) return Color(0.0f);
    const float light = 0.8f + 0.25f * (y - x) * 0.5f;
    auto lit = [light](const Color& c) { return Color(glm::clamp(Vec3(c) * light, 0.0f, 1.0f), 1.0f); };
    if (r > lip) return lit(kTyre + Color(0.06f * (1.0f - r), 0.06f * (1.0f - r), 0.06f * (1.0f - r), 0.0f));
    if (r > rim) return lit(style.lip);
    if (r > dish) return lit(style.rim);
    if (r < hub) return lit(style.spoke);
    for (int i = 0; i < style.spokes; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(style.spokes);
      const Vec2 along(std::sin(a), std::cos(a));
      const Vec2 p(x, y);
      if (glm::dot(p, along) > 0.0f && std::fabs(along.x * p.y - along.y * p.x) < spokeHalf)
        return lit(style.spoke);
    }
    return lit(kDish);
  });
  return t;
}

}  // namespace rv::content
