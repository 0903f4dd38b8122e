#pragma once
// The garage, the game's menu scene: it reads the saved progress and settings when the scene is
// made, shows one catalogue car at a time on the turntable, lets the player browse, buy and select
// cars, holds everything behind the user agreement until it is accepted, offers the exit dialog,
// and saves the settings and loads the chosen level behind a short loading screen.
//
// The scene (content) fills the catalogue and asks the garage to build its screen: the main
// screen's widgets (GarageScreen), the tab row and the tabs (GarageTabBar, garage/tabs/), each tab
// building, laying out and answering its own widgets.
#include <memory>
#include <string>
#include <vector>

#include "garage/GarageLayout.h"
#include "garage/GarageScreen.h"
#include "garage/GarageTabBar.h"
#include "persistence/SaveFile.h"
#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace rv {

class GameObject;
class CarUpgrades;

struct GarageTexts;

namespace garage {
struct GarageTabs;
}

inline constexpr int kGarageSceneIndex = 1;  // the start scene is 0, the levels follow from 2

// One row of the car catalogue.
struct CarsInGarage {
  std::string name;  // catalogue name, also the key of its bought flag
  Template Car;      // the model put on the turntable; may be empty
  // The stock figures, which the sheet shows while the car on display has no stage to read them from.
  int Mass = 0;            // kg
  int MaxSpeed = 0;        // km/h
  float ZeroTo100 = 0.0f;  // s, 0 to 100 km/h
  int Price = 0;           // money; 0 or less is free
};

// A driving level as the level choice shows it: its season, its number among that season's levels
// and its lanes.
struct LevelCard {
  bool winter = false;
  int number = 1;
  int lanes = 2;
};

// The settings the garage edits, as their sliders hold them until they are saved.
struct GarageSettings {
  float graphic = 0.0f;  // quality 0..4
  float shadow = 0.0f;
  float shaft = 0.0f;
  float skid = 0.0f;
  float smoke = 0.0f;
  float sound = 0.0f;
  float gearbox = 0.0f;  // "kpp"
  float accel = 0.0f;
  float brake = 0.0f;
  float esp = 0.0f;
  float traffic = 0.0f;
  float frameCap = 0.0f;  // "fpsCap", as the index of its value among keys::kFrameCaps
  float hudScale = 0.0f;  // % of the HUD's usual size
  float colourVision = 0.0f;
  float safeArea = 0.0f;  // % of the screen's width kept clear each side
};
// The frame cap the settings hold, in frames a second.
int FrameCapOf(const GarageSettings& settings);

class Garage : public Component {
 public:
  Garage();
  ~Garage() override;

  static constexpr int kMaxXpRaw = 1000;  // raw experience from which XP shows 10
  static constexpr float kMaxXp = 10.0f;
  static constexpr float kXpScale = 100.0f;
  static constexpr float kBonus2Xp = 2.0f;
  static constexpr float kBonus3Xp = 5.0f;
  static constexpr float kLoadStep = 0.34f;  // per frame
  static constexpr float kLoadDone = 3.5f;
  static constexpr float kSpinStep = -2.8f;  // degrees per frame
  static constexpr int kLevels = 4;
  static constexpr int kBonusLevel = 5;
  static constexpr float kNoticeSeconds = 2.0f;  // how long a notice of what is missing stays
  // PressExit's arguments and PressNext's.
  static constexpr int kExitButton = 0, kExitYes = 1, kExitNo = 3;
  static constexpr int kNextHighlight = 0, kNextLevels = 1, kNextBonus = 2;
  // Information's arguments of the agreement.
  static constexpr int kWithdraw = 3, kRefuse = 4, kAccept = 5;
  // ButtonSets' arguments: the nine tabs in the row's order.
  static constexpr int kGraphicsTab = 1, kSoundTab = 2, kLanguageTab = 3, kInfoTab = 4, kModeTab = 5,
                       kColorTab = 6, kWheelsTab = 7, kTuningTab = 8, kControlsTab = 9;

  std::unique_ptr<BannerView> bannerView;  // absent until the ads are started
  std::unique_ptr<InterstitialAd> interstitial;
  std::string bannerUnitId;  // the garage's ad units, from the game's ad settings
  std::string interstitialUnitId;
  int ScreenHeight = 0;
  int ScreenWidth = 0;
  int WindowWidth = 0;
  bool Test = false;      // everything counts as owned and XP counts as 10
  bool clearAll = false;  // the next frame deletes every saved key
  int money = 0;
  float XP = 0.0f;  // 0..10
  int shownMileage = 0;
  int experience = 0;
  std::vector<CarsInGarage> Cars;
  std::vector<LevelCard> levelCards;  // levels 1..kLevels in order
  // Level `level`'s card (1..kLevels); a summer road of two lanes where the scene gave none.
  LevelCard levelCard(int level) const;
  SavedCars savedCars;    // the cars' keys, which a save file is checked against
  int shownCarOwned = 0;  // 1 when the car on display is owned, free, or Test is on
  int shownCar = 0;       // the car on display
  int select = 0;         // the car that will be driven
  int BonusCar = 0;
  int DefaultGraph1 = 0, DefaultGraph2 = 0, DefaultGraph3 = 0;
  int driveMode = 0;
  CarUpgrades* shownUpgrades = nullptr;  // tuning of the car on display; may be absent
  int userAgreement = 0;
  int languageCode = 0;
  int Level = 0;  // 1..4 a driving level, 5 the bonus level
  bool load = false;
  float timerLoad = 0.0f;
  GarageSettings settings;
  // Text fragments in the current language, set by ApplyLanguage.
  std::string Price, mileageCaption, km, mass, kg, speed, kmh, acceleration, sec, Pay, Select, Selected;

  // Makes every widget of the screen under `canvas`, each button bound to what it stands for.
  void BuildScreen(GameObject* canvas);
  garage::GarageTabs& tabs() { return tabBar_.tabs(); }
  const garage::GarageTabs& tabs() const { return tabBar_.tabs(); }
  const GarageScreen& screen() const { return screen_; }
  const GarageTabBar& tabBar() const { return tabBar_; }

  // Bound to the buttons.
  void ShiftCar(int shift);
  void Sell();
  void PressNext(int press);
  // Level `levelNumber`, on today's seed when `todaysRoad`.
  void LoadLevel(int levelNumber, bool todaysRoad = false);
  void LoadBonus(int bonusVariant);
  // The level choice's switch of the best run's ghost, kept in "ghost".
  void ToggleGhost();
  // Today's road: kTodaysLevel on the day's seed.
  void LoadTodaysRoad();
  static constexpr int kTodaysLevel = 1;
  void ShowRaces();
  void PressExit(int action);
  void Information(int i);
  // The back button of the level and bonus choice, and the back key everywhere.
  void Back();
  // The tab row's buttons: opens tab `set` (kGraphicsTab..kControlsTab) and closes the others.
  void ButtonSets(int set);
  // The stage tab looks at `stage` of the car on display: the sheet shows its figures against its
  // base's, and it becomes the base when it is the active stage.
  void ShowStage(int stage);
  // The car on display has tuning, and it is on.
  bool tuningActive() const;
  // Says for a moment what the player lacks for what asks `xpNeed` XP and `price` money, the XP
  // first; nothing when nothing is lacking.
  void ShowMissing(int price, int xpNeed);

  // The settings, saved in one commit.
  void Save();
  void ApplyLanguage();
  void RectSize();
  // The tuning lists of the car on display, filled in for it.
  void TuningRect();

  // The scene's Awake and Start, and the frame.
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Loads `level` with the next frame, the settings and whether it is today's road saved first.
  void StartLoad(int level, bool todaysRoad);
  // The stages of the car on display whose figures the sheet shows: the one it compares with and
  // the one looked at; -1: the catalogue's.
  struct SheetStages {
    int base = -1;
    int looked = -1;
  };
  struct Figures {
    int mass;
    int speed;
    float accel;
  };

  const CarsInGarage* current() const;
  Figures FiguresOf(int stage, const CarsInGarage& car) const;
  int OwnedFlag() const;
  void LoadSettings();
  void SaveSettings();
  void ScreenDefaults();
  void ShowCar();
  void ShowLock();
  void CarSheet();
  void PurchaseLine();
  void Loading();
  void OpenChoice(GarageScreen::Choice choice);
  // Closes every tab, the colour tab's preview undone.
  void CloseTabs();
  // Shows `text` for a moment; an empty one takes the notice away.
  void ShowNotice(const std::string& text);
  // Advertising: started once the agreement is accepted; the banner shows only on the level and
  // bonus choice, the full-screen ad when the exit dialog opens and when the level is requested.
  void StartAds();
  void ShowBanner(bool shown);
  void ShowInterstitial();

  SheetStages sheet_;
  const GarageTexts* texts_ = nullptr;  // those of the language shown
  float noticeLeft_ = 0.0f;             // s
  GarageScreen screen_;
  GarageTabBar tabBar_;
};

}  // namespace rv
