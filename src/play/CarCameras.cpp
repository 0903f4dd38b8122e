#include "play/CarCameras.h"

#include <numeric>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"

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
constexpr float kForwardScale = 40.0f;     // forward speed per unit of Ac
constexpr float kAccelClamp = 0.022f;      // m
constexpr float kUpScale = 60.0f;
constexpr float kUpClamp = 0.018f;  // m
constexpr float kRightScale = 320.0f;
constexpr float kRightLimit = 2.0f;  // m: beyond it the sideways ring is no longer fed
constexpr float kRightMean = 0.25f;
constexpr float kLevelRoll = 15.0f;   // degrees of body roll within which the cameras lean
constexpr float kLeanFactor = 22.0f;  // degrees per unit of the rotation's z component
constexpr float kSteerTurn = 7.0f;    // degrees of driver-camera turn per unit of steering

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
  sw += 1;
  // A stored view below the first (a damaged "camera") would leave no camera on: start over too.
  if (sw > kFarView || sw < kDriverView) sw = kDriverView;
  const bool driver = sw == kDriverView;
  Show(kuzov, !driver);
  Show(salon, driver);
  ShowViewCameras();
  if (driver && graphic >= kMirrorFromQuality && cameraZercalo && MatZercalo)
    MirrorOn(screenHeight);
  else
    MirrorOff();
}

void CarCameras::ShowViewCameras() {
  Show(camVod, sw == kDriverView);
  Show(cam1, sw == kChaseView);
  Show(camFd, sw == kFarView);
}

void CarCameras::MirrorOn(int screenHeight) {
  renderTexture = MirrorTexture(graphic, screenHeight);
  cameraZercalo->SetEnabled(true);
  cameraZercalo->targetTexture = renderTexture;
  MatZercalo->SetTexture(kMainTexProperty, renderTexture);
}

void CarCameras::MirrorOff() {
  if (!cameraZercalo || !MatZercalo) return;
  cameraZercalo->SetEnabled(false);
  MatZercalo->SetTexture(kMainTexProperty, ZercaloAlumino);
}

void CarCameras::ShowMetalInMirror() {
  if (MatZercalo) MatZercalo->SetTexture(kMainTexProperty, ZercaloAlumino);
}

void CarCameras::KeepRestPositions() {
  if (camVod) StartVodCamPos = camVod->transform().localPosition();
  if (cam1) StartCam1Pos = cam1->transform().localPosition();
}

void CarCameras::Sway(const Transform& car, const Vec3& velocity, float steering, float now) {
  if (now >= timerAccel1) SampleMotion(car, velocity, now);
  accelerationCamera = Mean(acCam);
  upSpeed = Mean(upCam);
  rightSpeed = std::accumulate(rightCam.begin(), rightCam.end(), 0.0f) * kRightMean;
  Lean(car);
  const Vec3 offset(rightSpeed, -upSpeed, -accelerationCamera);
  if (camVod) {
    Transform& t = camVod->transform();
    t.SetLocalRotation(Euler(t.localEulerAngles().x, steering * kSteerTurn, rotZ));
    t.SetLocalPosition(StartVodCamPos + offset);
  }
  if (cam1) {
    Transform& t = cam1->transform();
    t.SetLocalRotation(Euler(t.localEulerAngles().x, 0.0f, rotZ));
    t.SetLocalPosition(StartCam1Pos + offset);
  }
}

void CarCameras::SampleMotion(const Transform& car, const Vec3& v, float now) {
  Ac[1] = Ac[0];
  Ac[0] = Dot(v, car.forward()) / kForwardScale;
  acCam[acI] = Clamp(Ac[0] - Ac[1], -kAccelClamp, kAccelClamp);
  upCam[upI] = Clamp(Dot(v, car.up()) / kUpScale, -kUpClamp, kUpClamp);
  if (-kRightLimit < rightSpeed && rightSpeed < kRightLimit)
    rightCam[rtI] = Dot(v, car.right()) / kRightScale;
  acI = (acI + 1) % static_cast<int>(acCam.size());
  upI = (upI + 1) % static_cast<int>(upCam.size());
  rtI = (rtI + 1) % static_cast<int>(rightCam.size());
  timerAccel1 = now + kSampleInterval;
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
