#pragma once
// The cameras of the player car, which the run controller drives: the three views (the driver's
// seat with the interior and a live rear-view mirror, a chase view fixed to the car, a trailing
// view), switched one after the other, and the sway of the two views on the car with its motion.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace rv {

class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Texture;
class Transform;

class CarCameras {
 public:
  static constexpr int kDriverView = 1;         // driverCamera: interior shown, body hidden, live mirror
  static constexpr int kChaseView = 2;          // chaseCamera
  static constexpr int kFarView = 3;            // farCamera
  static constexpr int kMirrorFromQuality = 2;  // lower levels draw no mirror picture

  // The mirror picture for a quality level on a screen this high; null below kMirrorFromQuality.
  static std::shared_ptr<RenderTexture> MirrorTexture(int graphic, int screenHeight);

  // Next view, applied; a live mirror picture is made for a screen `screenHeight` px high.
  void NextView(int screenHeight);
  // The places the swaying cameras rest at, as the level starts.
  void KeepRestPositions();
  // One frame of sway of `car`, moving at `velocity` and steered `steering`, at real time `now`.
  void Sway(const Transform& car, const Vec3& velocity, float steering, float now);
  // Jolts the views by up to `metres` about their rest places at real time `now`; 0 puts them back.
  void Shake(float metres, float now);
  // Plain metal in the mirror: the live picture stays behind with the level.
  void ShowMetalInMirror();

  int view = kFarView;             // active view, kDriverView..kFarView
  Camera* driverCamera = nullptr;  // the driver's seat
  Camera* chaseCamera = nullptr;
  Camera* farCamera = nullptr;
  Camera* mirrorCamera = nullptr;                // the mirror camera; optional
  std::shared_ptr<Material> mirrorMaterial;      // the mirror's material; optional
  std::shared_ptr<Texture> mirrorMetal;          // plain metal shown in the mirror while it is off
  std::shared_ptr<RenderTexture> renderTexture;  // the live mirror picture
  std::vector<MeshRenderer*> bodyRenderers;      // the car body
  std::vector<MeshRenderer*> interiorRenderers;  // the interior
  int graphic = 0;                               // quality level 0..4

  // Sway: rest positions, sample rings and their means.
  Vec3 driverCameraRest{0.0f};                   // m, local rest position of driverCamera
  Vec3 chaseCameraRest{0.0f};                    // m, local rest position of chaseCamera
  std::array<float, 2> forwardSpeeds{};          // the last two forward speeds / 40
  std::array<float, 12> accelSamples{};          // forward-acceleration samples
  std::array<float, 6> upSamples{};              // vertical-speed samples
  std::array<float, 4> rightSamples{};           // sideways-speed samples
  int accelSlot = 0, upSlot = 0, rightSlot = 0;  // write positions in the rings
  float nextMotionSample = 0.001f;               // s of real time of the next sample
  float accelerationCamera = 0.0f;               // m, camera offset along -z
  float upSpeed = 0.0f;                          // m, along -y
  float rightSpeed = 0.0f;                       // m, along +x
  float rotZ = 0.0f;                             // degrees, camera roll

 private:
  void ShowViewCameras();
  void MirrorOn(int screenHeight);
  void MirrorOff();
  void SampleMotion(const Transform& car, const Vec3& v, float now);
  void Lean(const Transform& car);
};

}  // namespace rv
