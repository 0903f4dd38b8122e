#include "play/CarCameras.h"

#include <cmath>
#include <numeric>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "play/SmoothFollow.h"

namespace rv {

namespace {

// The mirror picture is four times as wide as high; its height is the screen's divided by d.
struct MirrorLevel {
  int graphic;
  float d;
  int depthBits;
  int antiAliasing;  // samples per pixel, 1 for none
};
constexpr MirrorLevel kMirrorLevels[] = {
    {2, 22.5f, 16, 1},
    {3, 11.25f, 16, 1},
    {4, 7.5f, 24, 2},
};
constexpr int kMirrorAspect = 4;

// Sway.
constexpr float kSampleInterval = 0.043f;  // s of real time between samples
constexpr float kForwardScale = 40.0f;     // forward speed per unit of forwardSpeeds
constexpr float kAccelClamp = 0.022f;      // m
constexpr float kUpScale = 60.0f;
constexpr float kUpClamp = 0.018f;  // m
constexpr float kRightScale = 320.0f;
constexpr float kRightLimit = 2.0f;  // m: beyond it the sideways ring is no longer fed
constexpr float kRightMean = 0.25f;
constexpr float kLevelRoll = 15.0f;   // degrees of body roll within which the cameras lean
constexpr float kLeanFactor = 22.0f;  // degrees per unit of the rotation's z component
constexpr float kSteerTurn = 7.0f;    // degrees of driver-camera turn per unit of steering

// A crash's jolt.
constexpr float kShakeAcrossRate = 83.0f;  // rad/s
constexpr float kShakeUpRate = 61.0f;      // rad/s

void Show(Camera* camera, bool on) {
  if (camera) camera->SetEnabled(on);
}
void Show(const std::vector<MeshRenderer*>& renderers, bool on) {
  for (MeshRenderer* r : renderers) r->SetEnabled(on);
}
template <size_t N>
float Mean(const std::array<float, N>& ring) {
  return std::accumulate(ring.begin(), ring.end(), 0.0f) / static_cast<float>(N);
}

}  // namespace

std::shared_ptr<RenderTexture> CarCameras::MirrorTexture(int graphic, int screenHeight) {
  if (graphic < kMirrorFromQuality) return nullptr;
  // Levels above the table's last keep its finest picture.
  const MirrorLevel* level = &kMirrorLevels[std::size(kMirrorLevels) - 1];
  for (const MirrorLevel& l : kMirrorLevels)
    if (l.graphic == graphic) level = &l;
  const int h = static_cast<int>(static_cast<float>(screenHeight) / level->d);
  return std::make_shared<RenderTexture>(kMirrorAspect * h, h, level->depthBits, level->antiAliasing);
}

void CarCameras::NextView(int screenHeight) {
  view += 1;
  // A stored view below the first (a damaged "camera") would leave no camera on: start over too.
  if (view > kFarView || view < kDriverView) view = kDriverView;
  const bool driver = view == kDriverView;
  Show(bodyRenderers, !driver);
  Show(interiorRenderers, driver);
  ShowViewCameras();
  if (driver && graphic >= kMirrorFromQuality && mirrorCamera && mirrorMaterial)
    MirrorOn(screenHeight);
  else
    MirrorOff();
}

void CarCameras::ShowViewCameras() {
  Show(driverCamera, view == kDriverView);
  Show(chaseCamera, view == kChaseView);
  Show(farCamera, view == kFarView);
}

void CarCameras::MirrorOn(int screenHeight) {
  renderTexture = MirrorTexture(graphic, screenHeight);
  mirrorCamera->SetEnabled(true);
  mirrorCamera->targetTexture = renderTexture;
  mirrorCamera->smallPicture = true;
  mirrorMaterial->SetTexture(kMainTexProperty, renderTexture);
}

void CarCameras::MirrorOff() {
  if (!mirrorCamera || !mirrorMaterial) return;
  mirrorCamera->SetEnabled(false);
  mirrorMaterial->SetTexture(kMainTexProperty, mirrorMetal);
}

void CarCameras::ShowMetalInMirror() {
  if (mirrorMaterial) mirrorMaterial->SetTexture(kMainTexProperty, mirrorMetal);
}

void CarCameras::KeepRestPositions() {
  if (driverCamera) driverCameraRest = driverCamera->transform().localPosition();
  if (chaseCamera) chaseCameraRest = chaseCamera->transform().localPosition();
}

void CarCameras::Sway(const Transform& car, const Vec3& velocity, float steering, float now) {
  if (now >= nextMotionSample) SampleMotion(car, velocity, now);
  accelerationCamera = Mean(accelSamples);
  upSpeed = Mean(upSamples);
  rightSpeed = std::accumulate(rightSamples.begin(), rightSamples.end(), 0.0f) * kRightMean;
  Lean(car);
  const Vec3 offset(rightSpeed, -upSpeed, -accelerationCamera);
  if (driverCamera) {
    Transform& t = driverCamera->transform();
    t.SetLocalRotation(Euler(t.localEulerAngles().x, steering * kSteerTurn, rotZ));
    t.SetLocalPosition(driverCameraRest + offset);
  }
  if (chaseCamera) {
    Transform& t = chaseCamera->transform();
    t.SetLocalRotation(Euler(t.localEulerAngles().x, 0.0f, rotZ));
    t.SetLocalPosition(chaseCameraRest + offset);
  }
}

void CarCameras::Shake(float metres, float now) {
  // Two unrelated rates across and up, so the jolt never settles into a line.
  const Vec3 offset = metres * Vec3(std::sin(kShakeAcrossRate * now), std::sin(kShakeUpRate * now), 0.0f);
  if (driverCamera) driverCamera->transform().SetLocalPosition(driverCameraRest + offset);
  if (chaseCamera) chaseCamera->transform().SetLocalPosition(chaseCameraRest + offset);
  if (farCamera)
    if (auto* follow = farCamera->gameObject().GetComponent<SmoothFollow>()) follow->shake = offset;
}

void CarCameras::SampleMotion(const Transform& car, const Vec3& v, float now) {
  forwardSpeeds[1] = forwardSpeeds[0];
  forwardSpeeds[0] = Dot(v, car.forward()) / kForwardScale;
  accelSamples[accelSlot] = Clamp(forwardSpeeds[0] - forwardSpeeds[1], -kAccelClamp, kAccelClamp);
  upSamples[upSlot] = Clamp(Dot(v, car.up()) / kUpScale, -kUpClamp, kUpClamp);
  if (-kRightLimit < rightSpeed && rightSpeed < kRightLimit)
    rightSamples[rightSlot] = Dot(v, car.right()) / kRightScale;
  accelSlot = (accelSlot + 1) % static_cast<int>(accelSamples.size());
  upSlot = (upSlot + 1) % static_cast<int>(upSamples.size());
  rightSlot = (rightSlot + 1) % static_cast<int>(rightSamples.size());
  nextMotionSample = now + kSampleInterval;
}

void CarCameras::Lean(const Transform& car) {
  const float e = car.eulerAngles().z;
  const float q = std::fabs(car.rotation().z);
  if (e < kLevelRoll)
    rotZ = -kLeanFactor * q;
  else if (e > 360.0f - kLevelRoll)
    rotZ = kLeanFactor * q;
}

}  // namespace rv
