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
  static constexpr int kDriverView = 1;         // camVod: interior shown, body hidden, live mirror
  static constexpr int kChaseView = 2;          // cam1
  static constexpr int kFarView = 3;            // camFd
  static constexpr int kMirrorFromQuality = 2;  // lower levels draw no mirror picture

  // The mirror picture for a quality level on a screen this high; null below kMirrorFromQuality.
  static std::shared_ptr<RenderTexture> MirrorTexture(int graphic, int screenHeight);

  // Next view, applied; a live mirror picture is made for a screen `screenHeight` px high.
  void NextView(int screenHeight);
  // The places the swaying cameras rest at, as the level starts.
  void KeepRestPositions();
  // One frame of sway of `car`, moving at `velocity` and steered `steering`, at real time `now`.
  void Sway(const Transform& car, const Vec3& velocity, float steering, float now);
  // Plain metal in the mirror: the live picture stays behind with the level.
  void ShowMetalInMirror();

  int sw = kFarView;         // active view, kDriverView..kFarView
  Camera* camVod = nullptr;  // the driver's seat
  Camera* cam1 = nullptr;
  Camera* camFd = nullptr;
  Camera* cameraZercalo = nullptr;               // the mirror camera; optional
  std::shared_ptr<Material> MatZercalo;          // the mirror's material; optional
  std::shared_ptr<Texture> ZercaloAlumino;       // plain metal shown in the mirror while it is off
  std::shared_ptr<RenderTexture> renderTexture;  // the live mirror picture
  std::vector<MeshRenderer*> kuzov;              // the car body
  std::vector<MeshRenderer*> salon;              // the interior
  int graphic = 0;                               // quality level 0..4

  // Sway: rest positions, sample rings and their means.
  Vec3 StartVodCamPos{0.0f};        // m, local rest position of camVod
  Vec3 StartCam1Pos{0.0f};          // m, local rest position of cam1
  std::array<float, 2> Ac{};        // the last two forward speeds / 40
  std::array<float, 12> acCam{};    // forward-acceleration samples
  std::array<float, 6> upCam{};     // vertical-speed samples
  std::array<float, 4> rightCam{};  // sideways-speed samples
  int acI = 0, upI = 0, rtI = 0;    // write positions in the rings
  float timerAccel1 = 0.001f;       // s of real time of the next sample
  float accelerationCamera = 0.0f;  // m, camera offset along -z
  float upSpeed = 0.0f;             // m, along -y
  float rightSpeed = 0.0f;          // m, along +x
  float rotZ = 0.0f;                // degrees, camera roll

 private:
  void ShowViewCameras();
  void MirrorOn(int screenHeight);
  void MirrorOff();
  void SampleMotion(const Transform& car, const Vec3& v, float now);
  void Lean(const Transform& car);
};

}  // namespace rv
