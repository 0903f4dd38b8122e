#include "play/RunController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>

#include "persistence/CarMileage.h"
#include "persistence/Keys.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiSkin.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/store/Store.h"
#include "vehicle/Tags.h"
#include "world/RoadGenerator.h"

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

// Stored progress near the int limit must not wrap into a negative balance when a run is added.
int SaturatingAdd(int base, long long add, const char* what) {
  const long long sum = static_cast<long long>(base) + add;
  if (sum > INT_MAX || sum < INT_MIN) {
    log::Warning(std::string("the ") + what + " would leave the range of the store; it stops at the limit");
    return sum > INT_MAX ? INT_MAX : INT_MIN;
  }
  return static_cast<int>(sum);
}

}  // namespace

int TruncatedMoney(float money) {
  if (!std::isfinite(money)) return 0;
  // The largest float below 2^31 keeps the conversion defined.
  constexpr float kIntLimit = 2147483520.0f;
  return static_cast<int>(std::clamp(money, -kIntLimit, kIntLimit));
}

std::shared_ptr<RenderTexture> RunController::MirrorTexture(int graphic, int screenHeight) {
  if (graphic < kMirrorFromQuality) return nullptr;
  // Levels above the table's last keep its finest picture.
  const MirrorLevel* level = &kMirrorLevels[std::size(kMirrorLevels) - 1];
  for (const MirrorLevel& l : kMirrorLevels)
    if (l.graphic == graphic) level = &l;
  const int h = static_cast<int>(static_cast<float>(screenHeight) / level->d);
  return std::make_shared<RenderTexture>(kMirrorAspect * h, h, level->depthBits, level->antiAliasing);
}

RunController::RunController() = default;
RunController::~RunController() = default;

void RunController::Awake() {
  PlusMony = 0.0f;
  LoadProgress();
  Memory.Load(store());
  LoadLevelTexts();
  RectSize();
}

void RunController::LoadProgress() {
  money = keys::Read(store(), keys::kMoney);
  graphic = keys::Read(store(), keys::kGraphic);
  experience = keys::Read(store(), keys::kXp);
  int camera = keys::Read(store(), keys::kCamera);
  if (camera < kDriverView || camera > kFarView) {
    log::Warning("the saved camera view " + std::to_string(camera) +
                 " is not a view; the run starts in the driver's view");
    camera = keys::kCamera.defaultValue;
  }
  // Cam moves on by one view, so starting one before the saved view brings that view back.
  sw = camera - 1;
  Cam();
  Lang = keys::Read(store(), keys::kLanguage);
  if (Lang != kRussian && Lang != kEnglish) {
    // Without a language every text of the level would be empty.
    const int system = Device::systemLanguage() == SystemLanguage::Russian ? kRussian : kEnglish;
    if (Lang != 0)
      log::Warning("the saved language " + std::to_string(Lang) +
                   " is not a language; the level speaks the system's");
    Lang = system;
  }
}

void RunController::Start() {
  Memory.SetUpToggles();
  if (camVod) StartVodCamPos = camVod->transform().localPosition();
  if (cam1) StartCam1Pos = cam1->transform().localPosition();
  rigbody = gameObject().GetComponent<Rigidbody>();
  if (GameObject* road = scene().FindWithTag(kGenericTag)) generic = road->GetComponent<RoadGenerator>();
  RequestBanner();
  RequestInterstitial();
  bannerView->Hide();
}

void RunController::Update() {
  if (area.Differs(engine().device().screenWidth(), engine().device().screenHeight())) RectSize();
  if (input().BackPressed()) {
    if (paus == kPaused)
      ResumeRun();
    else if (paus == kRunning)
      PauseRun();
  }
  if (input().GetKeyDown(Key::C)) Cam();
  // Pausing and game over freeze physics, traffic and level time and mute every sound.
  const float running = paus >= kPaused ? 0.0f : 1.0f;
  engine().audio().SetListenerVolume(running);
  time().timeScale = running;
  if (Memory.ac) SwayCameras();
}

void RunController::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != kTrafficTag) return;
  if (!bonus) {
    paus = kGameOver;
    if (bannerView) bannerView->Show();
  } else if (PlusMony > 0.0f) {
    PlusMony -= static_cast<float>(kTrafficHitCost);
    TimerBonus = kBonusCaptionSeconds;
    ShowBonusMony = "- " + std::to_string(kTrafficHitCost);
  }
}

float RunController::Speed() const { return rigbody ? Magnitude(rigbody->velocity()) : 0.0f; }

bool RunController::UpdateEarnings() {
  if (generic) metr = static_cast<int>(generic->Km);
  if (!bonus) {
    const float s = Speed();
    PlusMony += s * s / kEarningsDivisor;
    return false;
  }
  if (BonusMony >= 1) {
    PlusMony += static_cast<float>(BonusMony);
    ShowBonusMony = "+ " + std::to_string(BonusMony);
    BonusMony = 0;
    TimerBonus = kBonusCaptionSeconds;
  } else if (TimerBonus <= 0.0f) {
    ShowBonusMony.clear();
    return false;
  }
  TimerBonus -= time().fixedDeltaTime;
  return true;
}

void RunController::PauseRun() {
  paus = kPaused;
  if (bannerView) bannerView->Show();
}

void RunController::ResumeRun() {
  paus = kRunning;
  if (bannerView) bannerView->Hide();
}

void RunController::Save() {
  Store& s = store();
  money = SaturatingAdd(money, TruncatedMoney(PlusMony), "money");
  keys::Write(s, keys::kMoney, money);
  const float distance = static_cast<float>(metr) * kRunDistanceFactor;
  auto* mileage = gameObject().GetComponent<CarMileage>();
  if (mileage && dynamic_cast<Component*>(mileage)->enabled()) {
    mileage->Probeg += distance;
    if (!mileage->StringMemProbeg.empty()) s.SetFloat(mileage->StringMemProbeg, mileage->Probeg);
  }
  const int traff = generic ? generic->traff : 0;
  experience =
      SaturatingAdd(experience, static_cast<long long>(traff) * static_cast<int>(distance), "experience");
  keys::Write(s, keys::kXp, experience);
  metr = 0;
  keys::Write(s, keys::kCamera, sw);
  keys::Write(s, keys::kTiltSteering, Memory.ACCELEROMETR);
  keys::Write(s, keys::kSteerSensitivity, Memory.Chuvtvitelnost);
  keys::Write(s, keys::kTurnSignals, Memory.povorotniki);
  keys::Write(s, keys::kHandbrakeButton, Memory.Ruchka);
  keys::Write(s, keys::kTurns, Memory.TURNS);
  keys::Write(s, keys::kCameraSway, Memory.Acam);
  keys::Write(s, keys::kAccelTimer, Memory.Rgon);
}

void RunController::ExitToGarage() {
  Save();
  engine().scenes().LoadScene(kGarageScene);
  if (MatZercalo) MatZercalo->SetTexture(kMainTexProperty, ZercaloAlumino);
  LeaveSaved();
}

void RunController::RestartLevel() {
  Save();
  engine().scenes().LoadScene(scene().name());
  LeaveSaved();
}

void RunController::LeaveSaved() {
  if (bannerView) {
    bannerView->Hide();
    bannerView->Destroy();
    bannerView.reset();
  }
  ShowInterstitial();
  // The freeze of a paused or ended run is the level's own; the next scene starts with time and
  // sound running.
  time().timeScale = 1.0f;
  engine().audio().SetListenerVolume(1.0f);
}

void RunController::RequestBanner() {
  bannerView = engine().ads().CreateBanner(bannerUnitId, AdSize::Banner, AdPosition::Top);
  bannerView->LoadAd();
}

void RunController::RequestInterstitial() {
  interstitial = engine().ads().CreateInterstitial(interstitialUnitId);
  interstitial->LoadAd();
}

void RunController::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void RunController::Cam() {
  sw += 1;
  // A stored view below the first (a damaged "camera") would leave no camera on: start over too.
  if (sw > kFarView || sw < kDriverView) sw = kDriverView;
  const bool driver = sw == kDriverView;
  Show(kuzov, !driver);
  Show(salon, driver);
  ShowViewCameras();
  if (driver && graphic >= kMirrorFromQuality && cameraZercalo && MatZercalo)
    MirrorOn();
  else
    MirrorOff();
}

void RunController::ShowViewCameras() {
  Show(camVod, sw == kDriverView);
  Show(cam1, sw == kChaseView);
  Show(camFd, sw == kFarView);
}

void RunController::MirrorOn() {
  renderTexture = MirrorTexture(graphic, engine().device().screenHeight());
  cameraZercalo->SetEnabled(true);
  cameraZercalo->targetTexture = renderTexture;
  MatZercalo->SetTexture(kMainTexProperty, renderTexture);
}

void RunController::MirrorOff() {
  if (!cameraZercalo || !MatZercalo) return;
  cameraZercalo->SetEnabled(false);
  MatZercalo->SetTexture(kMainTexProperty, ZercaloAlumino);
}

void RunController::SwayCameras() {
  if (!rigbody) return;
  const float now = time().realtimeSinceStartup;
  if (now >= timerAccel1) SampleMotion(now);
  accelerationCamera = Mean(acCam);
  upSpeed = Mean(upCam);
  rightSpeed = std::accumulate(rightCam.begin(), rightCam.end(), 0.0f) * kRightMean;
  Lean();
  const Vec3 offset(rightSpeed, -upSpeed, -accelerationCamera);
  if (camVod) {
    Transform& t = camVod->transform();
    t.SetLocalRotation(Euler(t.localEulerAngles().x, Memory.InputSteering * kSteerTurn, rotZ));
    t.SetLocalPosition(StartVodCamPos + offset);
  }
  if (cam1) {
    Transform& t = cam1->transform();
    t.SetLocalRotation(Euler(t.localEulerAngles().x, 0.0f, rotZ));
    t.SetLocalPosition(StartCam1Pos + offset);
  }
}

void RunController::SampleMotion(float now) {
  const Vec3 v = rigbody->velocity();
  const Transform& car = transform();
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

void RunController::Lean() {
  const float e = transform().eulerAngles().z;
  const float q = std::fabs(transform().rotation().z);
  if (e < kLevelRoll)
    rotZ = -kLeanFactor * q;
  else if (e > 360.0f - kLevelRoll)
    rotZ = kLeanFactor * q;
}

}  // namespace rv
