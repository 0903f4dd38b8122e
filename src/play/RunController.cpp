#include "play/RunController.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
#include "platform/gui/GuiContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "play/NormalLevelRules.h"
#include "vehicle/CarController.h"
#include "vehicle/SoundController.h"
#include "vehicle/Tags.h"
#include "world/PickUpPoint.h"
#include "world/RoadGenerator.h"
#include "world/TrafficSpawner.h"

namespace rv {

namespace {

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

RunController::RunController() : rules_(std::make_unique<NormalLevelRules>()) {}
RunController::~RunController() = default;

void RunController::UseRules(std::unique_ptr<LevelRules> rules) { rules_ = std::move(rules); }

void RunController::Awake() {
  PlusMoney = 0.0f;
  LoadProgress();
  levelSettings.Load(store());
  LoadLevelTexts();
  RectSize();
}

void RunController::LoadProgress() {
  money = keys::Read(store(), keys::kMoney);
  cameras.graphic = keys::Read(store(), keys::kGraphic);
  experience = keys::Read(store(), keys::kXp);
  int camera = keys::Read(store(), keys::kCamera);
  if (camera < CarCameras::kDriverView || camera > CarCameras::kFarView) {
    log::Warning("the saved camera view " + std::to_string(camera) +
                 " is not a view; the run starts in the driver's view");
    camera = keys::kCamera.defaultValue;
  }
  // Cam moves on by one view, so starting one before the saved view brings that view back.
  cameras.view = camera - 1;
  Cam();
  languageCode = keys::Read(store(), keys::kLanguage);
  if (languageCode != keys::kRussian && languageCode != keys::kEnglish) {
    // Without a language every text of the level would be empty.
    const int system = Device::systemLanguage() == SystemLanguage::Russian ? keys::kRussian : keys::kEnglish;
    if (languageCode != 0)
      log::Warning("the saved language " + std::to_string(languageCode) +
                   " is not a language; the level speaks the system's");
    languageCode = system;
  }
}

void RunController::Start() {
  levelSettings.SetUpToggles();
  cameras.KeepRestPositions();
  physicsBody = gameObject().GetComponent<Rigidbody>();
  car_ = gameObject().GetComponent<CarController>();
  if (GameObject* road = scene().FindWithTag(kRoadGeneratorTag)) {
    roadGenerator = road->GetComponent<RoadGenerator>();
    spawner = road->GetComponent<TrafficSpawner>();
  }
  RequestBanner();
  RequestInterstitial();
  bannerView->Hide();
}

void RunController::Update() {
  // The car has had its frame: what it reports counts in this one.
  if (car_ && rules_->CarEndsRun(car_->AirTimeSpent(), car_->FallenOffRoad(), car_->Overturned()))
    runState = kGameOver;
  if (screens.area.Differs(engine().device().screenWidth(), engine().device().screenHeight())) RectSize();
  if (input().BackPressed()) {
    if (runState == kPaused)
      ResumeRun();
    else if (runState == kRunning)
      PauseRun();
  }
  if (input().GetKeyDown(Key::C)) Cam();
  // Pausing and game over freeze physics, traffic and level time and mute every sound, once a
  // crash has been heard.
  const float running = runState >= kPaused ? 0.0f : 1.0f;
  engine().audio().SetListenerVolume(ImpactLeft() > 0.0f ? 1.0f : running);
  time().timeScale = running;
  if (levelSettings.cameraSwayOn) SwayCameras(car_ ? car_->Steering() : 0.0f);
  if (impactAt_ >= 0.0f) FeelImpact();
  if (rules_->PaysFares()) nextPassengers_ = FindNextPassengers();
}

float RunController::FindNextPassengers() const {
  const Transform& car = transform();
  float nearest = -1.0f;
  for (const PickUpPoint* point : scene().FindObjectsOfType<PickUpPoint>()) {
    if (point->paid()) continue;
    const Vec3 toPoint = point->WaitingPlace() - car.position();
    if (Dot(toPoint, car.forward()) < 0.0f) continue;  // passed by
    const float metres = Magnitude(toPoint);
    if (nearest < 0.0f || metres < nearest) nearest = metres;
  }
  return nearest;
}

float RunController::ImpactLeft() const {
  if (impactAt_ < 0.0f) return 0.0f;
  return clamp01(1.0f - (time().realtimeSinceStartup - impactAt_) / kImpactSeconds);
}

void RunController::FeelImpact() {
  const float left = ImpactLeft();
  cameras.Shake(kImpactShake * left * left, time().realtimeSinceStartup);
  if (left > 0.0f) return;
  // Passed: the cameras are back at rest, and nothing more is felt.
  impactAt_ = -1.0f;
}

void RunController::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != kTrafficTag) return;
  const LevelRules::Crash crash = rules_->TrafficCrash(PlusMoney);
  if (crash.endsRun) {
    // A second car touched in the same step is the same crash.
    if (runState != kGameOver) {
      impactAt_ = time().realtimeSinceStartup;
      if (auto* sound = gameObject().GetComponent<SoundController>()) sound->PlayImpact();
    }
    runState = kGameOver;
    if (bannerView) bannerView->Show();
  } else if (crash.fine > 0) {
    PlusMoney -= static_cast<float>(crash.fine);
    Caption("- " + std::to_string(crash.fine));
  }
}

void RunController::CollectFare(int fare) {
  // Added, not set: a second point paid before the reward is credited keeps its fare.
  BonusMoney += fare;
}

void RunController::Caption(const std::string& text) {
  ShowBonusMoney = text;
  TimerBonus = kBonusCaptionSeconds;
}

void RunController::LoadLevelTexts() { texts = rv::LoadLevelTexts(languageCode); }

void RunController::RectSize() {
  screens.RectSize(engine().gui(), engine().device().screenWidth(), engine().device().screenHeight());
}

void RunController::OnGUI(GuiPass) {
  screens.Draw(engine().gui());
  // The clock runs out in a GUI pass, as the countdown shows it.
  if (rules_->TimeLimit() > 0.0f && TimeLeft() <= 0.0f) {
    if (runState != kGameOver) timeUp_ = true;
    runState = kGameOver;
  }
}

void RunController::ChangeSettings(const LevelSettings& settings) { levelSettings = settings; }

float RunController::TimeLimit() const { return rules_->TimeLimit(); }

float RunController::TimeLeft() const { return rules_->TimeLimit() - time().timeSinceLevelLoad; }

float RunController::Speed() const { return physicsBody ? Magnitude(physicsBody->velocity()) : 0.0f; }

bool RunController::UpdateEarnings() {
  if (roadGenerator) runDistance = static_cast<int>(roadGenerator->Km);
  PlusMoney += rules_->SpeedEarnings(Speed());
  if (!rules_->PaysFares()) return false;
  if (BonusMoney >= 1) {
    PlusMoney += static_cast<float>(BonusMoney);
    faresCollected_ += BonusMoney;
    Caption("+ " + std::to_string(BonusMoney));
    BonusMoney = 0;
  } else if (TimerBonus <= 0.0f) {
    ShowBonusMoney.clear();
    return false;
  }
  TimerBonus -= time().fixedDeltaTime;
  return true;
}

void RunController::PauseRun() {
  runState = kPaused;
  if (bannerView) bannerView->Show();
}

void RunController::ResumeRun() {
  runState = kRunning;
  if (bannerView) bannerView->Hide();
}

void RunController::Save() {
  Store& s = store();
  money = SaturatingAdd(money, TruncatedMoney(PlusMoney), "money");
  keys::Write(s, keys::kMoney, money);
  const float distance = static_cast<float>(runDistance) * kRunDistanceFactor;
  auto* mileage = gameObject().GetComponent<CarMileage>();
  if (mileage && dynamic_cast<Component*>(mileage)->enabled()) {
    mileage->mileage += distance;
    if (!mileage->mileageKey.empty()) s.SetFloat(mileage->mileageKey, mileage->mileage);
  }
  experience = SaturatingAdd(
      experience, static_cast<long long>(TrafficDensity()) * static_cast<int>(distance), "experience");
  keys::Write(s, keys::kXp, experience);
  runDistance = 0;
  keys::Write(s, keys::kCamera, cameras.view);
  keys::Write(s, keys::kTiltSteering, levelSettings.tiltSteering);
  keys::Write(s, keys::kSteerSensitivity, levelSettings.steerSensitivity);
  keys::Write(s, keys::kTurnSignals, levelSettings.turnSignals);
  keys::Write(s, keys::kHandbrakeButton, levelSettings.handbrakeButton);
  keys::Write(s, keys::kTurns, levelSettings.roadTurns);
  keys::Write(s, keys::kCameraSway, levelSettings.cameraSway);
  keys::Write(s, keys::kAccelTimer, levelSettings.launchTimer);
}

int RunController::TrafficDensity() const { return spawner ? spawner->density : 0; }

void RunController::ExitToGarage() {
  Save();
  engine().scenes().LoadScene(kGarageScene);
  cameras.ShowMetalInMirror();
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

void RunController::Cam() { cameras.NextView(engine().device().screenHeight()); }

void RunController::SwayCameras(float steering) {
  if (!physicsBody) return;
  cameras.Sway(transform(), physicsBody->velocity(), steering, time().realtimeSinceStartup);
}

}  // namespace rv
