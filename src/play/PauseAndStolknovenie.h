#pragma once
// The run controller of a driving level, on the player car. It carries the run's shared state (run
// state, kind of level, passenger reward, in-level settings) and fills the settings from the store
// when the level starts. It also switches the three camera views, drives the live rear-view mirror
// and sways the cameras with the car's motion.
#include <array>
#include <memory>
#include <vector>

#include "persistence/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rv {

class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Rigidbody;
class Texture;

class PauseAndStolknovenie : public Component, public RunState {
 public:
  // Camera views.
  static constexpr int kDriverView = 1;  // camVod: interior shown, body hidden, live mirror
  static constexpr int kChaseView = 2;   // cam1
  static constexpr int kFarView = 3;     // camFd
  static constexpr int kMirrorFromQuality = 2;  // lower levels draw no mirror picture

  // The mirror picture for a quality level on a screen this high; null below kMirrorFromQuality.
  static std::shared_ptr<RenderTexture> MirrorTexture(int graphic, int screenHeight);

  int sw = kFarView;                     // active view, kDriverView..kFarView
  Camera* camVod = nullptr;              // the driver's seat
  Camera* cam1 = nullptr;
  Camera* camFd = nullptr;
  Camera* cameraZercalo = nullptr;       // the mirror camera; optional
  std::shared_ptr<Material> MatZercalo;  // the mirror's material; optional
  std::shared_ptr<Texture> ZercaloAlumino;  // plain metal shown in the mirror while it is off
  std::shared_ptr<RenderTexture> renderTexture;  // the live mirror picture
  std::vector<MeshRenderer*> kuzov;      // the car body
  std::vector<MeshRenderer*> salon;      // the interior
  int graphic = 0;                       // quality level 0..4

  // Camera sway: rest positions, sample rings and their means.
  Vec3 StartVodCamPos{0.0f};  // m, local rest position of camVod
  Vec3 StartCam1Pos{0.0f};    // m, local rest position of cam1
  std::array<float, 2> Ac{};         // the last two forward speeds / 40
  std::array<float, 12> acCam{};     // forward-acceleration samples
  std::array<float, 6> upCam{};      // vertical-speed samples
  std::array<float, 4> rightCam{};   // sideways-speed samples
  int acI = 0, upI = 0, rtI = 0;     // write positions in the rings
  float timerAccel1 = 0.001f;        // s of real time of the next sample
  float accelerationCamera = 0.0f;   // m, camera offset along -z
  float upSpeed = 0.0f;              // m, along -y
  float rightSpeed = 0.0f;           // m, along +x
  float rotZ = 0.0f;                 // degrees, camera roll

  void Awake() override;
  void Start() override;
  void Update() override;

  // Next camera view, applied.
  void Cam();
  // One frame of camera sway (while "Acam" is on).
  void SwayCameras();

 private:
  void ShowViewCameras();
  void MirrorOn();
  void MirrorOff();
  void SampleMotion(float now);
  void Lean();

  Rigidbody* rigbody = nullptr;
};

}  // namespace rv
