#pragma once
// The run controller of a driving level, on the player car. It carries the run's shared state (run
// state, in-level settings), is the one component that writes it, and fills the settings from the
// store when the level starts; it holds the passenger reward that pick-up points pay until it is
// credited. By the level's rules it earns the run's money, ends the run (or fines it) on a crash,
// when the car reports too long in the air or a fall, or when the time is up; it pauses and
// resumes, saves the run, leaves or restarts the level and shows the level's ads. A crash that ends
// the run is felt for a moment before the game-over screen: its sound plays and the cameras jolt. Its screens
// (RunScreens) draw the HUD, the pause and settings pages and the game-over screen in its GUI
// passes; it switches the car's camera views (CarCameras) and sways them with the car's steering
// and motion.
#include <memory>
#include <string>

#include "persistence/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "play/CarCameras.h"
#include "play/LevelTexts.h"
#include "play/RunCommands.h"
#include "play/RunScreens.h"
#include "play/RunView.h"
#include "world/FareCollector.h"

namespace rv {

class BannerView;
class CarController;
class GhostCar;
class InterstitialAd;
class LevelRules;
class RoadGenerator;
class Rigidbody;
class TrafficSpawner;

class RunController : public Component,
                      public RunState,
                      public FareCollector,
                      public RunView,
                      public RunCommands {
 public:
  static constexpr float kBonusCaptionSeconds = 4.0f;  // show time of the bonus caption
  static constexpr int kGarageScene = 1;
  static constexpr float kImpactSeconds = 0.6f;  // s of real time a crash is felt before game over shows
  static constexpr float kImpactShake = 0.06f;   // m the cameras jolt at the moment of the crash

  float PlusMoney = 0.0f;      // money earned in this run; a fine may take it below 0
  int BonusMoney = 0;          // passenger reward waiting to be credited
  std::string ShowBonusMoney;  // caption of the last bonus change
  int money = 0;               // the player's money as loaded
  float TimerBonus = 0.0f;     // s, remaining show time of the caption
  int runDistance = 0;         // distance of the run, whole hundreds of metres of the road counter
  int experience = 0;          // raw XP as loaded
  int languageCode = 0;        // language code
  RoadGenerator* roadGenerator = nullptr;  // the level's road generator
  TrafficSpawner* spawner = nullptr;       // the level's traffic, beside the road generator
  std::string bannerUnitId;                // the level's ad units, from the game's ad settings
  std::string interstitialUnitId;
  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;

  RunScreens screens{*this, *this};
  LevelTexts texts;  // in the run's language
  CarCameras cameras;

  RunController();
  ~RunController() override;

  // The level's rules, chosen when the level is assembled; a normal level's until then.
  void UseRules(std::unique_ptr<LevelRules> rules);
  const LevelRules& rules() const { return *rules_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnDisable() override;
  void OnGUI(GuiPass pass) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationSave() override;
  void CollectFare(int fare) override;

  // What the screens read.
  const RunState& state() const override { return *this; }
  const LevelTexts& levelTexts() const override { return texts; }
  float TimeLimit() const override;
  float TimeLeft() const override;
  float Speed() const override;
  int moneyEarned() const override { return TruncatedInt(PlusMoney); }
  const std::string& moneyCaption() const override { return ShowBonusMoney; }
  int distance() const override { return runDistance; }
  int TrafficDensity() const override;
  float ImpactLeft() const override;
  float NextPassengers() const override { return nextPassengers_; }
  int faresCollected() const override { return faresCollected_; }
  bool timeUp() const override { return timeUp_; }
  std::optional<float> GhostGap() const override;

  // What the screens ask.
  bool UpdateEarnings() override;
  void Cam() override;
  void PauseRun() override;
  void ResumeRun() override;
  void ExitToGarage() override;
  void RestartLevel() override;
  void ChangeSettings(const LevelSettings& settings) override;
  void CalibrateTilt() override;

  // Credits what the run has earned since it was last saved, and saves the level's settings, all in
  // one commit.
  void Save();
  void RequestBanner();
  void RequestInterstitial();
  void ShowInterstitial();
  void LoadLevelTexts();
  void RectSize();

  // One frame of camera sway (while "Acam" is on); the driver camera turns with `steering`.
  void SwayCameras(float steering);

 private:
  // What this frame's GUI pass earns of the rules' earnings, by the frame's length.
  float EarningsShare() const;
  void LoadProgress();
  // A paused or ended run holds physics, traffic and level time and mutes every sound.
  void HoldTimeWhileStopped();
  void SaveSettings();
  void LeaveSaved();
  // The caption of a change of the run's money, shown for kBonusCaptionSeconds.
  void Caption(const std::string& text);

  // The crash is heard and the cameras jolt while its moment lasts.
  void FeelImpact();
  // The nearest unpaid pick-up point ahead of the car, in metres; -1 when there is none.
  float FindNextPassengers() const;

  std::unique_ptr<LevelRules> rules_;
  float impactAt_ = -1.0f;  // s of real time of the crash that ended the run; -1: none
  float nextPassengers_ = -1.0f;
  int faresCollected_ = 0;
  bool timeUp_ = false;
  Rigidbody* physicsBody = nullptr;
  CarController* car_ = nullptr;
  const GhostCar* ghost_ = nullptr;  // the best run's, when the run races it
  // What saves of this run have credited so far: a run saved as the game goes to the background
  // and again as it is left credits each coin and metre once.
  int creditedMoney_ = 0;
  int creditedDistance_ = 0;  // in runDistance's units
};

}  // namespace rv
