#include "garage/Garage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "garage/GarageTexts.h"
#include "persistence/GameLanguage.h"
#include "persistence/HudLook.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "play/LevelTexts.h"
#include "play/TodaysRoad.h"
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
// Tallest first, because ScreenDefaults takes the first row that fits: a 900 px screen skips 1080
// and gets 2, 1, 0. The last row's 0 catches the remaining heights.
constexpr GraphicsDefaults kGraphicsDefaults[] = {{1080, 3, 1, 1}, {720, 2, 1, 0}, {0, 1, 0, 0}};

// `n` with its thousands set apart by `separator`: 1340 as "1,340".
std::string Grouped(int n, char separator) {
  std::string digits = std::to_string(n);
  const size_t first = digits[0] == '-' ? 1 : 0;
  for (size_t at = digits.size(); at > first + 3; at -= 3) digits.insert(at - 3, 1, separator);
  return digits;
}

constexpr const char* kNoTuning = " cкрипт тюнинга отсуствует или отключен";  // the first c is Latin

}  // namespace

Garage::Garage() : screen_(*this), tabBar_(*this) {}

Garage::~Garage() = default;

void Garage::BuildScreen(GameObject* canvas) {
  screen_.Build(scene(), canvas, engine().device().screenHeight(), tabBar_);
}

const CarsInGarage* Garage::current() const {
  return shownCar >= 0 && shownCar < static_cast<int>(Cars.size()) ? &Cars[static_cast<size_t>(shownCar)]
                                                                   : nullptr;
}

// Cars priced below 1 are free, and Test owns the whole catalogue; neither case needs a stored
// record.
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

int FrameCapOf(const GarageSettings& settings) {
  const int last = static_cast<int>(std::size(keys::kFrameCaps)) - 1;
  return keys::kFrameCaps[std::clamp(static_cast<int>(settings.frameCap), 0, last)];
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
  const int cap = keys::ReadFrameCap(s);
  settings.frameCap =
      static_cast<float>(std::find(std::begin(keys::kFrameCaps), std::end(keys::kFrameCaps), cap) -
                         std::begin(keys::kFrameCaps));
  // Without a language every label of the garage would be empty.
  languageCode = language::Read(s);
  driveMode = keys::Read(s, keys::kMode);
  // The settings the level holds to their ranges are held to the same ranges here, so that the
  // garage shows, and saves, what the level drives with.
  settings.gearbox = static_cast<float>(keys::ReadChoice(s, keys::kGearbox, keys::kGearboxModes));
  settings.accel = keys::ReadFactor(s, keys::kAccel, keys::kPedalSensitivities);
  settings.brake = keys::ReadFactor(s, keys::kBrake, keys::kPedalSensitivities);
  settings.esp = static_cast<float>(keys::ReadChoice(s, keys::kESP, keys::kAidLevels));
  const keys::IntKey traffic{keys::kTrafficDensity.name, keys::kGarageTrafficDefault};
  settings.traffic = static_cast<float>(keys::ReadClamped(s, traffic, keys::kTrafficDensities));
  userAgreement = keys::ReadChoice(s, keys::kUserAgreement, {0, keys::kAgreementAccepted});
  const HudLook look = HudLook::Load(s);
  settings.hudScale = static_cast<float>(look.scalePercent);
  settings.colourVision = look.colourVision ? 1.0f : 0.0f;
  settings.safeArea = static_cast<float>(look.safeAreaPercent);
}

void Garage::Start() {
  // The showroom draws at the quality the settings hold, screen defaults included.
  tabBar_.ShowSettings();
  if (userAgreement == keys::kAgreementAccepted)
    StartAds();
  else
    screen_.ShowGate(true);
  ShowCar();
  screen_.ShowTraffic(settings.traffic);
  ApplyLanguage();
  RectSize();
}

void Garage::ShowCar() {
  const CarsInGarage* car = current();
  GameObject* shown = car && car->Car ? scene().Instantiate(car->Car) : nullptr;
  // Only a car that is out has tuning to show; whether it is switched on is tuningActive's question.
  shownUpgrades = shown && shown->activeInHierarchy() ? shown->GetComponent<CarUpgrades>() : nullptr;
  // A car on the turntable shows its active stage, against itself.
  const int active = tuningActive() ? shownUpgrades->activeStage() : -1;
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
  // A binding waiting on the controls tab takes the back key's press for its own.
  tabs().controls.Frame(input());
  if (input().BackPressed()) Back();
  tabs().paint.Frame();
  screen_.ShowMoney(ShortFloat(XP), money);
  CarSheet();
  PurchaseLine();
  if (clearAll) {
    store().DeleteAll();
    clearAll = false;
  }
  const Device& device = engine().device();
  if (device.screenHeight() != ScreenHeight || device.screenWidth() != WindowWidth) RectSize();
  if (load) Loading();
  if (noticeLeft_ > 0.0f && (noticeLeft_ -= time().deltaTime) <= 0.0f) screen_.ShowNotice("");
}

void Garage::ShowNotice(const std::string& text) {
  noticeLeft_ = text.empty() ? 0.0f : kNoticeSeconds;
  screen_.ShowNotice(text);
}

void Garage::ShowMissing(int price, int xpNeed) {
  if (!texts_ || Test) return;
  const GarageTexts& t = *texts_;
  if (XP < static_cast<float>(xpNeed))
    ShowNotice(t.xpShortBefore + std::to_string(xpNeed) + t.xpShortAfter);
  else if (money < price)
    ShowNotice(t.moneyShortBefore + Grouped(price - money, t.thousands) + t.moneyShortAfter);
}

void Garage::CarSheet() {
  const CarsInGarage* car = current();
  if (!car) return;
  const bool tuning = tuningActive();
  // A lower top speed counts as both better and worse, as the sheet has always shown it.
  const Figures base = FiguresOf(sheet_.base, *car), stage = FiguresOf(sheet_.looked, *car);
  const SheetFigure massFigure{float(base.mass), float(stage.mass),
                               stage.mass<base.mass, stage.mass> base.mass};
  const SheetFigure speedFigure{float(base.speed), float(stage.speed), stage.speed < base.speed,
                                stage.speed < base.speed};
  const SheetFigure accelFigure{base.accel, stage.accel, stage.accel<base.accel, stage.accel> base.accel};
  screen_.ShowFigures(massFigure, speedFigure, accelFigure, tuning);
  const int shownMass = tuning && stage.mass != base.mass ? stage.mass : base.mass;
  const int shownSpeed = tuning && stage.speed != base.speed ? stage.speed : base.speed;
  const float shownAccel = tuning && stage.accel != base.accel ? stage.accel : base.accel;
  screen_.ShowFigureLines(mass + std::to_string(shownMass) + kg, speed + std::to_string(shownSpeed) + kmh,
                          acceleration + ShortFloat(shownAccel) + sec);
}

void Garage::PurchaseLine() {
  const CarsInGarage* car = current();
  if (shownCarOwned == 1)
    screen_.ShowPurchase(" ", mileageCaption + std::to_string(shownMileage) + km,
                         shownCar == select ? Selected : Select, shownCar == select);
  else
    screen_.ShowPurchase(Price + std::to_string(car ? car->Price : 0), " ", Pay, false);
}

void Garage::Loading() {
  screen_.ShowLoading(Level);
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
  if (tabs().paint.open()) return;
  const int last = static_cast<int>(Cars.size()) - 1;
  if (last < 0) return;
  shownCar += shift;
  if (shownCar < 0) shownCar = last;
  if (shownCar > last) shownCar = 0;
  const std::vector<GameObject*> shown = scene().FindGameObjectsWithTag(kGarageTag);
  // A destroyed car stays until the frame ends, and this frame draws the next one: hidden now, the
  // old car is not drawn inside the new.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    (*it)->SetActive(false);
    scene().Destroy(*it);
  }
  ShowCar();
  shownCarOwned = OwnedFlag();
  ShowLock();
  TuningRect();
  if (tabs().wheels.open()) tabs().wheels.Check();
  if (tabs().stages.open()) tabs().stages.Check();
  // The frame that draws the new car shows its sheet too.
  CarSheet();
  PurchaseLine();
}

LevelCard Garage::levelCard(int level) const {
  return level >= 1 && static_cast<size_t>(level) <= levelCards.size()
             ? levelCards[static_cast<size_t>(level - 1)]
             : LevelCard{};
}

bool Garage::tuningActive() const { return shownUpgrades && shownUpgrades->enabled(); }

void Garage::TuningRect() {
  if (shownCarOwned == 0) {
    tabs().wheels.Show(false);
    tabs().stages.Show(false);
  }
  // Without tuning both lists are empty: no entries, no slots.
  const CarUpgrades* listed = tuningActive() ? shownUpgrades : nullptr;
  tabs().wheels.Refill(listed);
  tabs().stages.Refill(listed);
  if (!listed) {
    shownMileage = 0;
    if (const CarsInGarage* car = current()) log::Warning(car->name + kNoTuning);
    return;
  }
  shownMileage = TruncatedInt(shownUpgrades->mileage);
}

void Garage::ShowLock() {
  const CarsInGarage* car = current();
  screen_.ShowLock(car && shownCar != select && money < car->Price && shownCarOwned == 0);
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
  if (money < car->Price) ShowMissing(car->Price, 0);
  if (money < car->Price || !car->Car) return;
  // The price and the car are saved together: a purchase cut short takes no money.
  const bool bought = store().Transaction([&] {
    keys::Write(store(), keys::kMoney, money - car->Price);
    keys::Write(store(), keys::kSelect, shownCar);
    store().SetInt(car->name, 1);
  });
  if (!bought) return;
  money -= car->Price;
  shownCarOwned = 1;
  select = shownCar;
  TuningRect();
}

void Garage::PressNext(int press) {
  if (press == kNextHighlight) {
    screen_.HighlightNext();
  } else if (press == kNextLevels) {
    OpenChoice(GarageScreen::Choice::Levels);
  } else if (press == kNextBonus) {
    OpenChoice(GarageScreen::Choice::Bonus);
    screen_.UnlockBonus(XP);
  }
}

void Garage::CloseTabs() {
  tabs().paint.Change(PaintTab::kSavedPaint);  // no paint preview outlives its tab
  tabBar_.CloseAll();
}

void Garage::OpenChoice(GarageScreen::Choice choice) {
  CloseTabs();     // an open tab would stand beside the choice
  ShowNotice("");  // a notice answers a tap on the screen it was made on
  screen_.ShowSheet(false);
  tabBar_.ShowRow(false);
  screen_.ShowChoice(choice, true);
  ShowBanner(true);
}

void Garage::Back() {
  if (load) return;  // the level is on its way
  if (!screen_.choiceOpen()) {
    PressExit(kExitButton);
    return;
  }
  ShowNotice("");
  screen_.ShowChoice(GarageScreen::Choice::Levels, false);
  screen_.ShowChoice(GarageScreen::Choice::Bonus, false);
  screen_.ShowSheet(true);
  tabBar_.ShowRow(true);
  ShowBanner(false);
}

void Garage::LoadLevel(int levelNumber, bool todaysRoad) {
  if (levelNumber < 1 || levelNumber > kLevels || load) return;
  StartLoad(levelNumber, todaysRoad);
}

void Garage::StartLoad(int level, bool todaysRoad) {
  Level = level;
  load = true;
  store().Transaction([&] {
    SaveSettings();
    keys::Write(store(), keys::kDailyRoad, todaysRoad ? 1 : 0);
  });
  ShowBanner(false);
}

void Garage::LoadTodaysRoad() { LoadLevel(kTodaysLevel, true); }

void Garage::ToggleGhost() {
  keys::Write(store(), keys::kGhost, keys::Read(store(), keys::kGhost) == 1 ? 0 : 1);
  ShowRaces();
}

void Garage::ShowRaces() {
  if (!texts_) return;
  const bool today = keys::Read(store(), keys::kDailyDay) == todays_road::LocalDay();
  screen_.ShowRaces(*texts_, keys::Read(store(), keys::kGhost) == 1,
                    today ? keys::Read(store(), keys::kDailyBest) : -1);
}

void Garage::LoadBonus(int bonusVariant) {
  if (load) return;
  if (bonusVariant == 3 && XP >= kBonus3Xp)
    BonusCar = 2;
  else if (bonusVariant == 2 && XP >= kBonus2Xp)
    BonusCar = 1;
  else if (bonusVariant == 1)
    BonusCar = 0;
  else {
    ShowMissing(0, static_cast<int>(bonusVariant == 3 ? kBonus3Xp : kBonus2Xp));
    return;
  }
  StartLoad(kBonusLevel, false);
}

void Garage::PressExit(int action) {
  if (action == kExitButton) {
    if (!screen_.exitOpen()) {
      CloseTabs();
      screen_.ShowExit(true);
      Save();
      ShowInterstitial();
    } else {
      screen_.ShowExit(false);
    }
  } else if (action == kExitYes) {
    engine().device().Quit();
  } else if (action == kExitNo) {
    screen_.ShowExit(false);
  }
}

void Garage::ButtonSets(int set) {
  screen_.CloseExit();
  if (!tabBar_.Open(set, shownCarOwned == 1) && texts_) ShowNotice(texts_->buyCarFirst);
}

void Garage::Information(int i) {
  if (i == kWithdraw) {
    screen_.ShowGate(true);
    userAgreement = 0;
    keys::Write(store(), keys::kUserAgreement, 0);
  } else if (i == kRefuse) {
    engine().device().Quit();
  } else if (i == kAccept) {
    screen_.ShowGate(false);
    userAgreement = keys::kAgreementAccepted;
    StartAds();
    keys::Write(store(), keys::kUserAgreement, keys::kAgreementAccepted);
  }
}

// Both ads are requested ahead of need. The banner is hidden until OpenChoice shows it.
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

// An ad that hasn't loaded yet is skipped, so the player never waits for one.
void Garage::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void Garage::Save() {
  store().Transaction([this] { SaveSettings(); });
}

void Garage::SaveSettings() {
  Store& s = store();
  auto whole = [](float v) { return static_cast<int>(v); };
  keys::Write(s, keys::kBonusCar, BonusCar);
  keys::Write(s, keys::kGraphic, whole(settings.graphic));
  keys::Write(s, keys::kShadow, whole(settings.shadow));
  keys::Write(s, keys::kShaft, whole(settings.shaft));
  keys::Write(s, keys::kSkid, whole(settings.skid));
  keys::Write(s, keys::kSmoke, whole(settings.smoke));
  keys::Write(s, keys::kSound, whole(settings.sound));
  keys::Write(s, keys::kFrameCap, FrameCapOf(settings));
  keys::Write(s, keys::kLanguage, languageCode);
  keys::Write(s, keys::kMode, driveMode);
  keys::Write(s, keys::kGearbox, whole(settings.gearbox));
  keys::Write(s, keys::kAccel, settings.accel);
  keys::Write(s, keys::kBrake, settings.brake);
  keys::Write(s, keys::kESP, whole(settings.esp));
  keys::Write(s, keys::kTrafficDensity, whole(settings.traffic));
  keys::Write(s, keys::kHudScale, whole(settings.hudScale));
  keys::Write(s, keys::kColourVision, whole(settings.colourVision));
  keys::Write(s, keys::kSafeArea, whole(settings.safeArea));
}

void Garage::ApplyLanguage() {
  const GarageTexts* t = GarageTextsFor(languageCode);
  if (!t) return;
  texts_ = t;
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
  screen_.Caption(*t);
  ShowRaces();
  tabBar_.Caption(languageCode);
  engine().ads().SetLanguage(language::Spoken(languageCode));
}

void Garage::RectSize() {
  const Device& device = engine().device();
  const GarageLayout l = RectSizeFigures(device.screenWidth(), device.screenHeight());
  ScreenHeight = l.screenHeight;
  WindowWidth = l.windowWidth;
  ScreenWidth = l.screenWidth;
  screen_.Layout(l);
  tabBar_.Layout(l);
  TuningRect();
}

}  // namespace rv
