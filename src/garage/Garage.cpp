#include "garage/Garage.h"

#include <cmath>
#include <cstdio>

#include "garage/GarageTexts.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "platform/store/Store.h"
#include "play/LevelTexts.h"
#include "tabs/GarageTabs.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/Tags.h"

namespace rv {

using namespace garage;

namespace {

// Screen-height defaults of the graphics group: quality, then shadows and skid marks, then sun
// shafts and smoke.
struct GraphicsDefaults {
  int minHeight;  // px
  int graph1, graph2, graph3;
};
constexpr GraphicsDefaults kGraphicsDefaults[] = {{1080, 3, 1, 1}, {720, 2, 1, 0}, {0, 1, 0, 0}};

constexpr const char* kNoTuning = " cкрипт тюнинга отсуствует или отключен";  // the first c is Latin

const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// One figure of the sheet: its base's value, the stage looked at's, and whether the stage is
// better (the base's overlay hidden) or worse (its bar red) than the base.
struct Figure {
  float base, stage;
  bool better, worse;
};

void ShowFigure(const Figure& f, bool tuning, Slider* s1, Slider* s2, Slider* s3) {
  const float shown = tuning && f.stage != f.base ? f.stage : f.base;
  SetValue(s1, f.base);
  SetValue(s2, shown);
  SetValue(s3, f.base);
  TintFill(s3, tuning && f.better ? kClear : kWhite);
  TintFill(s2, tuning && f.worse ? kRed : kWhite);
}

}  // namespace

Garage::Garage() : tabs_(std::make_unique<GarageTabs>(*this)) {}

Garage::~Garage() = default;

const CarsInGarage* Garage::current() const {
  return shownCar >= 0 && shownCar < static_cast<int>(Cars.size()) ? &Cars[static_cast<size_t>(shownCar)]
                                                                   : nullptr;
}

int Garage::OwnedFlag() const {
  const CarsInGarage* car = current();
  if (!car) return 0;
  if (car->Price < 1 || Test) return 1;
  // Only a 1 counts: any other stored number is no purchase.
  return store().GetInt(car->name, 0) == 1 ? 1 : 0;
}

void Garage::Awake() {
  shownCar = select = keys::Read(store(), keys::kSelect);
  if (Cars.empty()) {
    log::Error("the garage has no cars in its catalogue");
    shownCar = select = 0;
  } else if (shownCar < 0 || shownCar >= static_cast<int>(Cars.size())) {
    log::Warning("stored \"" + std::string(keys::kSelect.name) + "\" " + std::to_string(shownCar) +
                 " is not a catalogue car; car 0 is selected instead");
    shownCar = select = 0;
  }
  experience = keys::Read(store(), keys::kXp);
  if (experience > kMaxXpRaw || Test)
    XP = kMaxXp;
  else
    XP = std::fmax(0.0f, static_cast<float>(experience) / kXpScale);
  shownCarOwned = OwnedFlag();
  if (current() && current()->Price >= 1 && shownCarOwned == 0) {
    // The saved selection is not owned: start on the free car.
    select = shownCar = 0;
    shownCarOwned = 1;
  }
  money = keys::Read(store(), keys::kMoney);
  ScreenDefaults();
  LoadSettings();
}

void Garage::ScreenDefaults() {
  const int h = engine().device().screenHeight();
  for (const GraphicsDefaults& d : kGraphicsDefaults)
    if (h >= d.minHeight) {
      DefaultGraph1 = d.graph1;
      DefaultGraph2 = d.graph2;
      DefaultGraph3 = d.graph3;
      return;
    }
}

void Garage::LoadSettings() {
  const Store& s = store();
  auto readInt = [&s](const keys::IntKey& key, int fallback) {
    return static_cast<float>(s.GetInt(key.name, fallback));
  };
  settings.graphic = readInt(keys::kGraphic, DefaultGraph1);
  settings.shadow = readInt(keys::kShadow, DefaultGraph2);
  settings.shaft = readInt(keys::kShaft, DefaultGraph3);
  settings.skid = readInt(keys::kSkid, DefaultGraph2);
  settings.smoke = readInt(keys::kSmoke, DefaultGraph3);
  settings.sound = readInt(keys::kSound, keys::kSound.defaultValue);
  languageCode = keys::Read(s, keys::kLanguage);
  driveMode = keys::Read(s, keys::kMode);
  settings.gearbox = readInt(keys::kGearbox, keys::kGearbox.defaultValue);
  settings.accel = keys::Read(s, keys::kAccel);
  settings.brake = keys::Read(s, keys::kBrake);
  settings.esp = readInt(keys::kESP, keys::kESP.defaultValue);
  settings.traffic = readInt(keys::kTrafficDensity, keys::kGarageTrafficDefault);
  userAgreement = keys::Read(s, keys::kUserAgreement);
}

void Garage::Start() {
  // The showroom draws at the quality the settings hold, screen defaults included.
  ShowSettings();
  if (userAgreement != 0)
    StartAds();
  else
    ShowGate(true);
  ShowCar();
  SetValue(UI.LoadLevel.SliderTraffic, settings.traffic);
  ApplyLanguage();
  RectSize();
}

void Garage::ShowCar() {
  const CarsInGarage* car = current();
  GameObject* shown = car && car->Car ? scene().Instantiate(car->Car) : nullptr;
  // A car on the turntable shows its active stage, against itself.
  const CarUpgrades* upgrades = shown ? shown->GetComponent<CarUpgrades>() : nullptr;
  const int active = upgrades && upgrades->isActiveAndEnabled() ? upgrades->activeStage() : -1;
  sheet_ = {active, active};
}

void Garage::ShowStage(int stage) {
  sheet_.looked = stage;
  if (shownUpgrades && stage == shownUpgrades->Purchases.chosenStage) sheet_.base = stage;
}

Garage::Figures Garage::FiguresOf(int stage, const CarsInGarage& car) const {
  if (!tuningActive() || stage < 0 || static_cast<size_t>(stage) >= shownUpgrades->Stage.size())
    return {car.Mass, car.MaxSpeed, car.ZeroTo100};
  const EngineStage& s = shownUpgrades->Stage[static_cast<size_t>(stage)];
  return {s.Mass, s.MaxSpeed, s.ZeroTo100};
}

void Garage::Update() {
  if (input().BackPressed()) Back();
  tabs_->paint.Frame();
  SetText(UI.CarPanel.TextMoney,
          "<color=white>XP: " + ShortFloat(XP) + "</color>       $ " + std::to_string(money) + " ");
  CarSheet();
  PurchaseLine();
  if (clearAll) {
    store().DeleteAll();
    clearAll = false;
  }
  const Device& device = engine().device();
  if (device.screenHeight() != ScreenHeight || device.screenWidth() != WindowWidth) RectSize();
  if (load) Loading();
}

void Garage::CarSheet() {
  const CarsInGarage* car = current();
  if (!car) return;
  const bool tuning = tuningActive();
  const carPanel& ui = UI.CarPanel;
  // A lower top speed counts as both better and worse, as the sheet has always shown it.
  const Figures base = FiguresOf(sheet_.base, *car), stage = FiguresOf(sheet_.looked, *car);
  const Figure massFigure{float(base.mass), float(stage.mass), stage.mass<base.mass, stage.mass> base.mass};
  const Figure speedFigure{float(base.speed), float(stage.speed), stage.speed < base.speed,
                           stage.speed < base.speed};
  const Figure accelFigure{base.accel, stage.accel, stage.accel<base.accel, stage.accel> base.accel};
  ShowFigure(massFigure, tuning, ui.SliderMass1, ui.SliderMass2, ui.SliderMass3);
  ShowFigure(speedFigure, tuning, ui.SliderSpeed1, ui.SliderSpeed2, ui.SliderSpeed3);
  ShowFigure(accelFigure, tuning, ui.SliderAccel1, ui.SliderAccel2, ui.SliderAccel3);
  const int shownMass = tuning && stage.mass != base.mass ? stage.mass : base.mass;
  const int shownSpeed = tuning && stage.speed != base.speed ? stage.speed : base.speed;
  const float shownAccel = tuning && stage.accel != base.accel ? stage.accel : base.accel;
  SetText(ui.TextMass, mass + std::to_string(shownMass) + kg);
  SetText(ui.TextSpeed, speed + std::to_string(shownSpeed) + kmh);
  SetText(ui.TextAccel, acceleration + ShortFloat(shownAccel) + sec);
}

void Garage::PurchaseLine() {
  const carPanel& ui = UI.CarPanel;
  const CarsInGarage* car = current();
  if (shownCarOwned == 1) {
    SetText(ui.TextPrice, " ");
    SetText(ui.TextMileage, mileageCaption + std::to_string(shownMileage) + km);
    SetText(ui.TextSelect, shownCar == select ? Selected : Select);
    Tint(ui.SelectIndicator, shownCar == select ? kGreen : kWhite);
  } else {
    SetText(ui.TextPrice, Price + std::to_string(car ? car->Price : 0));
    SetText(ui.TextMileage, " ");
    SetText(ui.TextSelect, Pay);
    Tint(ui.SelectIndicator, kWhite);
  }
}

void Garage::Loading() {
  levelChoice& ui = UI.LoadLevel;
  Show(ui.Loading, true);
  if (ui.Spinner) ui.Spinner->rotation += kSpinStep;
  Show(ui.LoadingBackground1, Level == 1 || Level == 3);
  Show(ui.LoadingBackground2, Level == 2 || Level == 4);
  Show(ui.LoadingBackgroundBonus, Level == kBonusLevel);
  if (timerLoad < kLoadDone) {
    timerLoad += kLoadStep;
    return;
  }
  engine().scenes().LoadScene(Level + kGarageSceneIndex);
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  ShowInterstitial();
}

void Garage::ShiftCar(int shift) {
  if (tabs_->paint.open()) return;
  const int last = static_cast<int>(Cars.size()) - 1;
  if (last < 0) return;
  shownCar += shift;
  if (shownCar < 0) shownCar = last;
  if (shownCar > last) shownCar = 0;
  const std::vector<GameObject*> shown = scene().FindGameObjectsWithTag(kGarageTag);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) scene().Destroy(*it);
  ShowCar();
  shownCarOwned = OwnedFlag();
  ShowLock();
  TuningRect();
  if (tuningActive() && tabs_->wheels.open()) tabs_->wheels.Check();
  if (tuningActive() && tabs_->stages.open()) tabs_->stages.Check();
}

bool Garage::tuningActive() const { return shownUpgrades && shownUpgrades->enabled(); }

void Garage::TuningRect() {
  if (shownCarOwned == 0) {
    tabs_->wheels.Show(false);
    tabs_->stages.Show(false);
  }
  shownUpgrades = scene().FindObjectOfType<CarUpgrades>();
  // Without tuning both lists are empty: no entries, no slots.
  const CarUpgrades* listed = tuningActive() ? shownUpgrades : nullptr;
  tabs_->wheels.Refill(listed);
  tabs_->stages.Refill(listed);
  if (!listed) {
    shownMileage = 0;
    if (const CarsInGarage* car = current()) log::Warning(car->name + kNoTuning);
    return;
  }
  shownMileage = static_cast<int>(shownUpgrades->mileage);
}

void Garage::ShowLock() {
  const CarsInGarage* car = current();
  Show(UI.CarPanel.Lock, car && shownCar != select && money < car->Price && shownCarOwned == 0);
}

void Garage::Sell() {
  const CarsInGarage* car = current();
  if (!car) return;
  if (shownCar != select && shownCarOwned == 1 && car->Car) {
    select = shownCar;
    keys::Write(store(), keys::kSelect, select);
    if (Test) store().SetInt(car->name, 1);
  }
  if (shownCarOwned == 1) return;
  if (money < car->Price || !car->Car) return;
  money -= car->Price;
  keys::Write(store(), keys::kMoney, money);
  shownCarOwned = 1;
  select = shownCar;
  keys::Write(store(), keys::kSelect, select);
  store().SetInt(car->name, 1);
  TuningRect();
}

void Garage::PressNext(int press) {
  if (press == kNextHighlight) {
    Tint(UI.CarPanel.NextIndicator, kGreen);
  } else if (press == kNextLevels) {
    OpenChoice(UI.LoadLevel.SelectLevel);
  } else if (press == kNextBonus) {
    OpenChoice(UI.LoadLevel.SelectBonus);
    levelChoice& ui = UI.LoadLevel;
    if (XP >= kBonus2Xp) {
      Show(ui.Lock2, false);
      SetText(ui.Xp2, "");
    }
    if (XP >= kBonus3Xp) {
      Show(ui.Lock5, false);
      SetText(ui.Xp5, "");
    }
  }
}

void Garage::OpenChoice(GameObject* choice) {
  Show(UI.CarPanel.ElementsPlayUI, false);
  Show(UI.SettingsTabBar.ElementsSettingsTabBar, false);
  Show(choice, true);
  ShowBanner(true);
}

bool Garage::choiceOpen() const {
  auto open = [](const GameObject* o) { return o && o->activeSelf(); };
  return open(UI.LoadLevel.SelectLevel) || open(UI.LoadLevel.SelectBonus);
}

void Garage::Back() {
  if (load) return;  // the level is on its way
  if (!choiceOpen()) {
    PressExit(kExitButton);
    return;
  }
  Show(UI.LoadLevel.SelectLevel, false);
  Show(UI.LoadLevel.SelectBonus, false);
  Show(UI.CarPanel.ElementsPlayUI, true);
  Show(UI.SettingsTabBar.ElementsSettingsTabBar, true);
  ShowBanner(false);
}

void Garage::LoadLevel(int levelNumber) {
  if (levelNumber < 1 || levelNumber > kLevels || load) return;
  Level = levelNumber;
  load = true;
  Save();
  ShowBanner(false);
}

void Garage::LoadBonus(int bonusVariant) {
  if (load) return;
  if (bonusVariant == 3 && XP >= kBonus3Xp)
    BonusCar = 2;
  else if (bonusVariant == 2 && XP >= kBonus2Xp)
    BonusCar = 1;
  else if (bonusVariant == 1)
    BonusCar = 0;
  else
    return;
  Level = kBonusLevel;
  load = true;
  Save();
  ShowBanner(false);
}

void Garage::PressExit(int action) {
  GameObject* dialog = UI.MenuExit.ElementsExit;
  if (action == kExitButton) {
    tabs_->paint.Change(PaintTab::kSavedPaint);  // no paint preview outlives the dialog
    if (!dialog || !dialog->activeSelf()) {
      CloseTabs();
      Tint(UI.CarPanel.ExitIndicator, kGreen);
      Show(dialog, true);
      Save();
      ShowInterstitial();
    } else {
      Tint(UI.CarPanel.ExitIndicator, kWhite);
      Show(dialog, false);
    }
  } else if (action == kExitYes) {
    engine().device().Quit();
  } else if (action == kExitNo) {
    Tint(UI.CarPanel.ExitIndicator, kWhite);
    Show(dialog, false);
  }
}

void Garage::Information(int i) {
  if (i == kWithdraw) {
    ShowGate(true);
    userAgreement = 0;
    keys::Write(store(), keys::kUserAgreement, 0);
  } else if (i == kRefuse) {
    engine().device().Quit();
  } else if (i == kAccept) {
    ShowGate(false);
    userAgreement = 1;
    StartAds();
    keys::Write(store(), keys::kUserAgreement, 1);
  }
}

void Garage::StartAds() {
  bannerView = engine().ads().CreateBanner(bannerUnitId, AdSize::Banner, AdPosition::Top);
  bannerView->LoadAd();
  interstitial = engine().ads().CreateInterstitial(interstitialUnitId);
  interstitial->LoadAd();
  bannerView->Hide();
}

void Garage::ShowBanner(bool shown) {
  if (!bannerView) return;
  if (shown)
    bannerView->Show();
  else
    bannerView->Hide();
}

void Garage::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void Garage::ShowGate(bool shown) { Show(UI.MenuAgree.TransparentLock, shown); }

void Garage::Save() {
  Store& s = store();
  auto whole = [](float v) { return static_cast<int>(v); };
  keys::Write(s, keys::kBonusCar, BonusCar);
  keys::Write(s, keys::kGraphic, whole(settings.graphic));
  keys::Write(s, keys::kShadow, whole(settings.shadow));
  keys::Write(s, keys::kShaft, whole(settings.shaft));
  keys::Write(s, keys::kSkid, whole(settings.skid));
  keys::Write(s, keys::kSmoke, whole(settings.smoke));
  keys::Write(s, keys::kSound, whole(settings.sound));
  keys::Write(s, keys::kLanguage, languageCode);
  keys::Write(s, keys::kMode, driveMode);
  keys::Write(s, keys::kGearbox, whole(settings.gearbox));
  keys::Write(s, keys::kAccel, settings.accel);
  keys::Write(s, keys::kBrake, settings.brake);
  keys::Write(s, keys::kESP, whole(settings.esp));
  keys::Write(s, keys::kTrafficDensity, whole(settings.traffic));
}

void Garage::ApplyLanguage() {
  const GarageTexts* t = GarageTextsFor(languageCode);
  if (!t) return;
  Price = t->Price;
  mileageCaption = t->mileageCaption;
  km = t->km;
  mass = t->mass;
  kg = t->kg;
  speed = t->speed;
  kmh = t->kmh;
  acceleration = t->acceleration;
  sec = t->sec;
  Pay = t->Pay;
  Select = t->Select;
  Selected = t->Selected;
  const carPanel& main = UI.CarPanel;
  SetText(main.TextBONUS, t->bonus);
  SetText(main.TextBack, t->back);
  SetText(main.TextNext, t->next);
  const menuExit& exit = UI.MenuExit;
  SetText(exit.TextExit, t->exitQuestion);
  SetText(exit.yes, t->yes);
  SetText(exit.no, t->no);
  const levelChoice& levels = UI.LoadLevel;
  SetText(levels.traffic, t->traffic);
  SetText(levels.no, t->trafficNo);
  SetText(levels.low, t->trafficLow);
  SetText(levels.medium, t->trafficMedium);
  SetText(levels.high, t->trafficHigh);
  for (Text* summer : {levels.Level1Text, levels.Level3Text}) SetText(summer, t->summer);
  for (Text* winter : {levels.Level2Text, levels.Level4Text}) SetText(winter, t->winter);
  SetText(levels.LoadText, t->loading);
  SetText(levels.BackText, t->choiceBack);
  SetText(levels.BonusBackText, t->choiceBack);
  const menuAgree& agree = UI.MenuAgree;
  SetText(agree.TextTitle, t->agreeTitle);
  SetText(agree.TextAgree, t->agreeText);
  SetText(agree.TextRefuse, t->refuse);
  SetText(agree.TextAccept, t->accept);
  LangTabs();
}

void Garage::RectSize() {
  const Device& device = engine().device();
  layout_ = RectSizeFigures(device.screenWidth(), device.screenHeight());
  const GarageLayout& l = layout_;
  ScreenHeight = l.screenHeight;
  WindowWidth = l.windowWidth;
  ScreenWidth = l.screenWidth;
  Show(UI.BlackFieldLeft, l.sideBars);
  Show(UI.BlackFieldRight, l.sideBars);
  Width(UI.BlackFieldLeft, l.sideBarWidth);
  Width(UI.BlackFieldRight, l.sideBarWidth);

  carPanel& main = UI.CarPanel;
  if (main.ElementsPlayUI) Width(main.ElementsPlayUI->GetComponent<Widget>(), l.playUI);
  if (UI.SettingsTabBar.ElementsSettingsTabBar)
    Width(UI.SettingsTabBar.ElementsSettingsTabBar->GetComponent<Widget>(), l.settingsTabs);
  Width(main.Lock, l.lock);
  for (Text* t : {main.TextPrice, main.TextMileage, main.TextMoney}) Font(t, l.sheetLine);
  for (Text* t : {main.TextMass, main.TextSpeed, main.TextAccel}) Font(t, l.figures);
  Font(main.TextBONUS, l.bonus);
  for (Text* t : {main.TextBack, main.TextSelect, main.TextNext}) Font(t, l.mainButtons);

  levelChoice& levels = UI.LoadLevel;
  for (Widget* w : {levels.LoadingBackground1, levels.LoadingBackground2, levels.LoadingBackgroundBonus})
    Width(w, l.loadingBackground);
  for (Widget* w : {levels.UISelectLevel, levels.UISelectBonus}) Width(w, l.selectPanel);
  for (GameObject* o : {levels.SelectLevel, levels.Loading})
    if (o) Width(o->GetComponent<Widget>(), l.selectRoot);
  TabsRect();
  TuningRect();

  menuExit& exit = UI.MenuExit;
  if (exit.ElementsExit) Width(exit.ElementsExit->GetComponent<Widget>(), l.exitDialog);
  for (Text* t : {exit.TextExit, exit.yes, exit.no}) Font(t, l.exitTexts);
  Font(levels.traffic, l.traffic);
  Font(levels.no, l.trafficNo);
  for (Text* t : {levels.low, levels.medium, levels.high, levels.Level1Text, levels.Level2Text,
                  levels.Level3Text, levels.Level4Text, levels.BackText, levels.BonusBackText})
    Font(t, l.levelLabels);
  Font(levels.LoadText, l.loadText);
  for (Text* t : {levels.Xp2, levels.Xp5}) Font(t, l.xpNeed);
  menuAgree& agree = UI.MenuAgree;
  Width(agree.AgreementPanel, l.agreement);
  Font(agree.TextTitle, l.agreeTitle);
  Font(agree.TextAgree, l.agreeText);
  for (Text* t : {agree.TextRefuse, agree.TextAccept}) Font(t, l.agreeButtons);
}

}  // namespace rv
