#include "play/RunController.h"

#include <climits>
#include <cmath>
#include <string>

#include "persistence/CarMileage.h"
#include "persistence/GameLanguage.h"
#include "persistence/Keys.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "play/GhostCar.h"
#include "play/NormalLevelRules.h"
#include "play/RunTelemetry.h"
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

// Earnings are set for a GUI pass of a frame this long; a pass of another frame earns its share.
constexpr float kEarningsFrameSeconds = 1.0f / 60.0f;

// g either side of gravity the phone may feel and still be taken as held still.
constexpr float kStillPhone = 0.15f;

}  // namespace

RunController::RunController() : rules_(std::make_unique<NormalLevelRules>()) {}
RunController::~RunController() = default;

void RunController::UseRules(std::unique_ptr<LevelRules> rules) { rules_ = std::move(rules); }

void RunController::Awake() {
  // The store as it was before this run wrote anything: what a damaged file comes back to.
  store().BackUp();
  PlusMoney = 0.0f;
  LoadProgress();
  levelSettings.Load(store());
  hudLook = HudLook::Load(store());
  LoadLevelTexts();
  RectSize();
}

void RunController::LoadProgress() {
  money = keys::Read(store(), keys::kMoney);
  engine().ads().SetInterstitialInterval(
      static_cast<float>(keys::ReadChoice(store(), keys::kAdInterval, keys::kAdIntervals)));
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
  // Without a language every text of the level would be empty.
  languageCode = language::Read(store());
}

void RunController::Start() {
  levelSettings.SetUpToggles();
  cameras.KeepRestPositions();
  physicsBody = gameObject().GetComponent<Rigidbody>();
  car_ = gameObject().GetComponent<CarController>();
  screens.chart.telemetry = gameObject().GetComponent<RunTelemetry>();
  if (GameObject* road = scene().FindWithTag(kRoadGeneratorTag)) {
    roadGenerator = road->GetComponent<RoadGenerator>();
    spawner = road->GetComponent<TrafficSpawner>();
  }
  ghost_ = scene().FindObjectOfType<GhostCar>();
  RequestBanner();
  RequestInterstitial();
  bannerView->Hide();
}

std::optional<float> RunController::GhostGap() const {
  if (!ghost_ || !ghost_->racing() || !roadGenerator) return std::nullopt;
  return ghost_->GapTo(roadGenerator->Km);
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
  if (input().Pressed(Action::NextCamera)) Cam();
  HoldTimeWhileStopped();
  engine().device().SetKeepScreenOn(runState == kRunning);
  if (levelSettings.cameraSwayOn) SwayCameras(car_ ? car_->Steering() : 0.0f);
  if (impactAt_ >= 0.0f) FeelImpact();
  if (rules_->PaysFares()) nextPassengers_ = FindNextPassengers();
}

void RunController::HoldTimeWhileStopped() {
  // Pausing and game over freeze physics, traffic and level time and mute every sound, once a
  // crash has been heard.
  const float running = runState >= kPaused ? 0.0f : 1.0f;
  engine().audio().SetListenerVolume(ImpactLeft() > 0.0f ? 1.0f : running);
  time().timeScale = running;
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

void RunController::OnDisable() { engine().device().SetKeepScreenOn(false); }

void RunController::OnApplicationPause(bool paused) {
  // Sent away mid-drive, the player comes back to the pause page, never to a car already driving:
  // the run stops now, before the frame that brings the game back steps the car.
  if (!paused || runState != kRunning) return;
  PauseRun();
  HoldTimeWhileStopped();
}

void RunController::OnApplicationSave() { Save(); }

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

void RunController::LoadLevelTexts() {
  texts = rv::LoadLevelTexts(languageCode);
  screens.chart.texts = LoadChartTexts(languageCode);
  engine().ads().SetLanguage(language::Spoken(languageCode));
}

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

void RunController::CalibrateTilt() {
  const Vec3 gravity = input().acceleration();
  const float g = Magnitude(gravity);
  const Vec3 pose = normalise(gravity);
  // A phone swung or shaken as the button is pressed feels more or less than gravity: not a pose.
  if (!(std::fabs(g - 1.0f) <= kStillPhone) || !LevelSettings::IsNeutralPose(pose)) {
    log::Warning("the phone's pose is not one tilt can steer from (held still, rolled less than " +
                 std::to_string(static_cast<int>(LevelSettings::kMostRolledPose)) +
                 " degrees); the neutral pose is kept");
    return;
  }
  levelSettings.tiltPose = pose;
  log::Info("tilt steering's neutral pose is now (" + ShortFloat(pose.x) + ", " + ShortFloat(pose.y) + ", " +
            ShortFloat(pose.z) + ")");
}

float RunController::TimeLimit() const { return rules_->TimeLimit(); }

float RunController::TimeLeft() const { return rules_->TimeLimit() - time().timeSinceLevelLoad; }

float RunController::Speed() const { return physicsBody ? Magnitude(physicsBody->velocity()) : 0.0f; }

bool RunController::UpdateEarnings() {
  if (roadGenerator) runDistance = static_cast<int>(roadGenerator->Km);
  PlusMoney += rules_->SpeedEarnings(Speed()) * EarningsShare();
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

float RunController::EarningsShare() const {
  // A hitch longer than the physics steps in one frame must not pay for driving that never happened.
  const float longest = static_cast<float>(Time::kMaxFixedStepsPerFrame) * time().fixedDeltaTime;
  return std::clamp(time().unscaledDeltaTime, 0.0f, longest) / kEarningsFrameSeconds;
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
  const int earned = moneyEarned();
  const int newMoney = SaturatingAdd(money, static_cast<long long>(earned) - creditedMoney_, "money");
  const float distance = static_cast<float>(runDistance - creditedDistance_) * kRunDistanceFactor;
  auto* mileage = gameObject().GetComponent<CarMileage>();
  if (mileage && !dynamic_cast<Component*>(mileage)->enabled()) mileage = nullptr;
  const float newMileage = mileage ? mileage->mileage + distance : 0.0f;
  // Whole units of XP over the run's whole distance, less those already credited.
  const auto wholeUnits = [](int units) {
    return static_cast<int>(static_cast<float>(units) * kRunDistanceFactor);
  };
  const int xpUnits = wholeUnits(runDistance) - wholeUnits(creditedDistance_);
  const int newExperience =
      SaturatingAdd(experience, static_cast<long long>(TrafficDensity()) * xpUnits, "experience");
  // The run's money, experience and mileage are credited together or not at all.
  const bool saved = store().Transaction([&] {
    Store& s = store();
    keys::Write(s, keys::kMoney, newMoney);
    if (mileage && !mileage->mileageKey.empty()) s.SetFloat(mileage->mileageKey, newMileage);
    keys::Write(s, keys::kXp, newExperience);
    SaveSettings();
  });
  if (!saved) return;
  money = newMoney;
  experience = newExperience;
  if (mileage) mileage->mileage = newMileage;
  creditedMoney_ = earned;
  creditedDistance_ = runDistance;
}

void RunController::SaveSettings() {
  Store& s = store();
  keys::Write(s, keys::kCamera, cameras.view);
  keys::Write(s, keys::kTiltSteering, levelSettings.tiltSteering);
  keys::Write(s, keys::kSteerSensitivity, levelSettings.steerSensitivity);
  keys::Write(s, keys::kTurnSignals, levelSettings.turnSignals);
  keys::Write(s, keys::kHandbrakeButton, levelSettings.handbrakeButton);
  keys::Write(s, keys::kTurns, levelSettings.roadTurns);
  keys::Write(s, keys::kCameraSway, levelSettings.cameraSway);
  keys::Write(s, keys::kAccelTimer, levelSettings.launchTimer);
  keys::Write(s, keys::kTiltPoseX, levelSettings.tiltPose.x);
  keys::Write(s, keys::kTiltPoseY, levelSettings.tiltPose.y);
  keys::Write(s, keys::kTiltPoseZ, levelSettings.tiltPose.z);
  keys::Write(s, keys::kTiltDeadZone, levelSettings.tiltDeadZone);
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
  engine().ads().RunEnded(time().timeSinceLevelLoad);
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
