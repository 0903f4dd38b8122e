// The garage controller in the real garage scene: what it makes of the store, browsing, buying and
// selecting, the agreement gate, the exit dialog, the level and bonus choice and the loading screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "content/cars/CarCatalogue.h"
#include "garage/GarageFixture.h"
#include "persistence/Keys.h"
#include "platform/ads/HouseAds.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"
#include "support/RefusedWrite.h"
#include "support/SystemLocale.h"

namespace rv {
namespace {

using test::GarageFixture;

// A car's name is also the store key of its bought flag, and its catalogue position is the index
// the garage browses and stores as the selection. The tests below write such keys before the
// garage scene is built, press its buttons or call the controller directly, and compare the
// controller, the widgets and the store afterwards. Prices and names come from the catalogue, so
// changing a row there does not break the expectations.
const char* CarName(int i) { return content::Catalogue()[static_cast<size_t>(i)].name; }
int PriceOf(int i) { return content::Catalogue()[static_cast<size_t>(i)].price; }
int LastCar() { return static_cast<int>(content::Catalogue().size()) - 1; }

struct CreationCase {
  const char* what;
  std::function<void(Store&)> setup;
  int shownCar;
  float xp;
};
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.what; }

class Creation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(Creation, StartsOnTheOwnedSelectionWithXpFromTheRawExperience) {
  const CreationCase& c = GetParam();
  test::LogCapture log;
  GarageFixture f(c.setup);
  EXPECT_EQ(f.garage->shownCar, c.shownCar);
  EXPECT_EQ(f.garage->select, c.shownCar);
  EXPECT_EQ(f.garage->shownCarOwned, 1);
  EXPECT_FLOAT_EQ(f.garage->XP, c.xp);
  EXPECT_EQ(f.ShownCar(), CarName(c.shownCar));
}

// Experience is divided by 100 and held between 0 and 10: 499 gives 4.99, 1001 and the largest int
// give 10, and -500 gives 0. A stored selection counts only when it lies inside the catalogue and
// the car's flag is exactly 1; otherwise the garage falls back to car 0, which needs no flag.
INSTANTIATE_TEST_SUITE_P(
    Table, Creation,
    ::testing::Values(
        CreationCase{"empty store", nullptr, 0, 0.0f},
        CreationCase{"Xp 200", [](Store& s) { keys::Write(s, keys::kXp, 200); }, 0, 2.0f},
        CreationCase{"Xp 499", [](Store& s) { keys::Write(s, keys::kXp, 499); }, 0, 4.99f},
        CreationCase{"Xp 1000", [](Store& s) { keys::Write(s, keys::kXp, 1000); }, 0, 10.0f},
        CreationCase{"Xp 1001", [](Store& s) { keys::Write(s, keys::kXp, 1001); }, 0, 10.0f},
        CreationCase{"Xp near the int limit", [](Store& s) { keys::Write(s, keys::kXp, 2147483647); }, 0,
                     10.0f},
        CreationCase{"negative Xp", [](Store& s) { keys::Write(s, keys::kXp, -500); }, 0, 0.0f},
        CreationCase{"unbought select", [](Store& s) { keys::Write(s, keys::kSelect, 3); }, 0, 0.0f},
        CreationCase{"bought select",
                     [](Store& s) {
                       keys::Write(s, keys::kSelect, 2);
                       s.SetInt(CarName(2), 1);
                     },
                     2, 0.0f},
        CreationCase{"a bought flag that is not 1",
                     [](Store& s) {
                       // The selection itself is valid here; the 7 alone makes the garage treat
                       // the car as not bought.
                       keys::Write(s, keys::kSelect, 2);
                       s.SetInt(CarName(2), 7);
                     },
                     0, 0.0f},
        CreationCase{"select beyond the catalogue", [](Store& s) { keys::Write(s, keys::kSelect, 99); }, 0,
                     0.0f},
        CreationCase{"negative select", [](Store& s) { keys::Write(s, keys::kSelect, -1); }, 0, 0.0f}),
    test::CaseName());

TEST(GarageCreation, EmptyStoreGivesTheDefaultsAndTheAgreementGateWithNothingBought) {
  GarageFixture f;
  const Garage& g = *f.garage;
  EXPECT_EQ(g.money, 0);
  // The headless screen is 720 pixels high.
  EXPECT_EQ(g.DefaultGraph1, 2);
  EXPECT_EQ(g.DefaultGraph2, 1);
  EXPECT_EQ(g.DefaultGraph3, 0);
  EXPECT_FLOAT_EQ(g.settings.graphic, 2.0f);
  EXPECT_FLOAT_EQ(g.settings.shadow, 1.0f);
  EXPECT_FLOAT_EQ(g.settings.shaft, 0.0f);
  EXPECT_FLOAT_EQ(g.settings.sound, 1.0f);
  EXPECT_EQ(g.driveMode, 1);
  EXPECT_FLOAT_EQ(g.settings.gearbox, 1.0f);
  EXPECT_FLOAT_EQ(g.settings.accel, 1.0f);
  EXPECT_FLOAT_EQ(g.settings.brake, 1.0f);
  EXPECT_FLOAT_EQ(g.settings.esp, 2.0f);
  EXPECT_FLOAT_EQ(g.settings.traffic, 2.0f);
  EXPECT_TRUE(GarageFixture::Shown(g.screen().ui().MenuAgree.TransparentLock));
  // Behind the gate no button can be reached.
  EXPECT_TRUE(f.Press("Following"));
  EXPECT_EQ(f.garage->shownCar, 0);
  for (const content::CatalogueCar& car : content::Catalogue()) EXPECT_FALSE(f.store().HasKey(car.name));
}

TEST(GarageAgreement, AcceptingLiftsTheGateForGoodAndRefusingQuits) {
  {
    GarageFixture f;
    ASSERT_TRUE(f.Press("Accept"));
    EXPECT_FALSE(GarageFixture::Shown(f.garage->screen().ui().MenuAgree.TransparentLock));
    EXPECT_EQ(keys::Read(f.store(), keys::kUserAgreement), 1);
    EXPECT_TRUE(f.Press("Following"));
    EXPECT_EQ(f.garage->shownCar, 1);
  }
  GarageFixture refused;
  ASSERT_TRUE(refused.Press("Refuse"));
  EXPECT_TRUE(refused.game.engine().device().quitRequested());
  EXPECT_EQ(keys::Read(refused.store(), keys::kUserAgreement), 0);
}

// Past the gate, in English.
void Accepted(Store& s) {
  keys::Write(s, keys::kUserAgreement, 1);
  // Fixed to English because several tests compare the captions word for word.
  keys::Write(s, keys::kLanguage, keys::kEnglish);
}

TEST(GarageBrowsing, WrapsAroundAtBothEndsAndShowsTheRowsCar) {
  GarageFixture f(Accepted);
  ASSERT_TRUE(f.Press("Previous"));
  EXPECT_EQ(f.garage->shownCar, LastCar());
  EXPECT_EQ(f.ShownCar(), CarName(LastCar()));
  EXPECT_EQ(f.scene().FindGameObjectsWithTag(kGarageTag).size(), 1u);
  ASSERT_TRUE(f.Press("Following"));
  EXPECT_EQ(f.garage->shownCar, 0);
  EXPECT_EQ(f.ShownCar(), CarName(0));
}

// Counts, each frame just before it is drawn, the garage cars the render world holds.
class DrawnCars : public Component {
 public:
  int most = 0;
  void LateUpdate() override {
    std::set<const Transform*> cars;
    for (MeshRenderer* r : scene().render().renderers()) {
      Transform* root = r->gameObject().transform().root();
      if (root->gameObject().tag == kGarageTag) cars.insert(root);
    }
    most = std::max(most, static_cast<int>(cars.size()));
  }
};

TEST(GarageBrowsing, TheFrameThatSwitchesCarsDrawsOnlyTheNewOne) {
  GarageFixture f(Accepted);
  DrawnCars* drawn = f.scene().CreateObject("DrawnCars")->AddComponent<DrawnCars>();
  for (const char* arrow : {"Following", "Following", "Previous"}) {
    ASSERT_TRUE(f.Press(arrow));
    EXPECT_EQ(drawn->most, 1) << arrow;
  }
}

// Starting money, the car to buy and the outcome. When the purchase is refused, moneyLeft equals
// the starting money.
struct BuyCase {
  const char* what;
  int money;
  int car;
  bool bought;
  int moneyLeft;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.what; }

class Buying : public ::testing::TestWithParam<BuyCase> {};

TEST_P(Buying, TakesThePriceOnlyWhenTheMoneyIsThere) {
  const BuyCase& c = GetParam();
  GarageFixture f([&c](Store& s) {
    Accepted(s);
    keys::Write(s, keys::kMoney, c.money);
  });
  for (int i = 0; i < c.car; ++i) ASSERT_TRUE(f.Press("Following"));
  // The padlock marks exactly the unowned cars the money does not reach.
  EXPECT_EQ(GarageFixture::Shown(f.garage->screen().ui().CarPanel.Lock), !c.bought);
  ASSERT_TRUE(f.Press("Sell"));
  EXPECT_EQ(f.garage->money, c.moneyLeft);
  EXPECT_EQ(keys::Read(f.store(), keys::kMoney), c.moneyLeft);
  EXPECT_EQ(f.store().GetInt(CarName(c.car), 0), c.bought ? 1 : 0);
  EXPECT_EQ(f.garage->select, c.bought ? c.car : 0);
  EXPECT_EQ(keys::Read(f.store(), keys::kSelect), c.bought ? c.car : 0);
  EXPECT_EQ(f.garage->screen().ui().CarPanel.TextSelect->text, c.bought ? "selected" : "pay");
}

// The price itself is enough and leaves 0, while one less buys nothing. Negative money must
// neither buy a car nor be reset to 0.
INSTANTIATE_TEST_SUITE_P(Table, Buying,
                         ::testing::Values(BuyCase{"exactly enough", PriceOf(1), 1, true, 0},
                                           BuyCase{"one short", PriceOf(1) - 1, 1, false, PriceOf(1) - 1},
                                           BuyCase{"plenty", 1000000, 3, true, 1000000 - PriceOf(3)},
                                           BuyCase{"negative money", -100, 1, false, -100}),
                         test::CaseName());

// The store refuses the purchase's last write, the car's flag: the price is not taken either, in the
// garage, in this run's store or in the file.
TEST(GarageSelling, APurchaseThatCannotBeSavedWholeTakesNoMoneyAndBuysNothing) {
  constexpr int kMoney = 100000;
  GarageFixture f([](Store& s) {
    Accepted(s);
    keys::Write(s, keys::kMoney, kMoney);
  });
  test::RefuseWritesOf(f.game.dataDir(), CarName(1));
  ASSERT_TRUE(f.Press("Following"));
  test::LogCapture log;
  ASSERT_TRUE(f.Press("Sell"));
  EXPECT_EQ(f.garage->money, kMoney);
  EXPECT_EQ(f.garage->shownCarOwned, 0);
  EXPECT_EQ(f.garage->select, 0);
  Store file(f.game.dataDir());
  for (const Store* s : {&f.store(), &file}) {
    EXPECT_EQ(keys::Read(*s, keys::kMoney), kMoney);
    EXPECT_EQ(keys::Read(*s, keys::kSelect), 0);
    EXPECT_FALSE(s->HasKey(CarName(1)));
  }
  EXPECT_EQ(log.At(log::Level::Error).size(), 1u);
}

TEST(GarageSelling, TheFreeCarIsSelectedWithoutAFlagAndTheSelectedCarShowsNoPadlock) {
  GarageFixture f([](Store& s) {
    Accepted(s);
    keys::Write(s, keys::kSelect, 2);
    s.SetInt(CarName(2), 1);
  });
  EXPECT_EQ(f.garage->screen().ui().CarPanel.TextSelect->text, "selected");
  ASSERT_TRUE(f.Press("Previous"));
  ASSERT_TRUE(f.Press("Previous"));
  ASSERT_EQ(f.garage->shownCar, 0);
  EXPECT_EQ(f.garage->screen().ui().CarPanel.TextSelect->text, "select");
  ASSERT_TRUE(f.Press("Sell"));
  EXPECT_EQ(keys::Read(f.store(), keys::kSelect), 0);
  EXPECT_FALSE(f.store().HasKey(CarName(0)));
  ASSERT_TRUE(f.Press("Following"));
  ASSERT_TRUE(f.Press("Following"));
  EXPECT_FALSE(GarageFixture::Shown(f.garage->screen().ui().CarPanel.Lock));  // owned, and no longer selected
}

TEST(GarageSelling, WithTheTestSwitchSelectingBuysForGood) {
  GarageFixture f([](Store& s) { Accepted(s); });
  f.garage->Test = true;
  f.garage->ShiftCar(1);
  EXPECT_EQ(f.garage->shownCarOwned, 1);
  ASSERT_TRUE(f.Press("Sell"));
  EXPECT_EQ(f.store().GetInt(CarName(1), 0), 1);
  EXPECT_EQ(f.garage->money, 0);
}

// Each warning that names `key`.
size_t WarningsNaming(const test::LogCapture& log, const std::string& key) {
  size_t n = 0;
  for (const std::string& w : log.At(log::Level::Warning))
    n += w.find("\"" + key + "\"") != std::string::npos;
  return n;
}

// The level holds these settings to the garage's ranges; the garage shows and saves the same values.
TEST(GarageCreation, StoredSettingsOutsideTheirRangesAreHeldToThemSaidAndSavedSo) {
  struct Case {
    const char* key;
    std::variant<int, float> stored;
    float GarageSettings::*field;
    float expected;
  };
  const Case cases[] = {
      {"accel", 0.1f, &GarageSettings::accel, 0.3f},   {"accel", 2.0f, &GarageSettings::accel, 1.0f},
      {"brake", 0.05f, &GarageSettings::brake, 0.3f},  {"kpp", 9, &GarageSettings::gearbox, 1.0f},
      {"kpp", -1, &GarageSettings::gearbox, 1.0f},     {"ESP", 7, &GarageSettings::esp, 2.0f},
      {"traff", 99, &GarageSettings::traffic, 3.0f},   {"traff", INT_MIN, &GarageSettings::traffic, 0.0f},
      {"accel", 0.82f, &GarageSettings::accel, 0.82f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::visit([](auto v) { return std::to_string(v); }, c.stored));
    test::LogCapture log;
    GarageFixture f([&c](Store& s) {
      Accepted(s);
      if (const int* i = std::get_if<int>(&c.stored))
        s.SetInt(c.key, *i);
      else
        s.SetFloat(c.key, std::get<float>(c.stored));
    });
    EXPECT_FLOAT_EQ(f.garage->settings.*c.field, c.expected);
    const bool inRange = std::holds_alternative<float>(c.stored) && std::get<float>(c.stored) == c.expected;
    // The showroom car's wheels read "ESP" too, each saying so.
    if (inRange)
      EXPECT_EQ(WarningsNaming(log, c.key), 0u);
    else
      EXPECT_GE(WarningsNaming(log, c.key), 1u);
    f.BackKey();  // opening the exit dialog saves
    const float saved = std::holds_alternative<int>(c.stored)
                            ? static_cast<float>(f.store().GetInt(c.key, -99))
                            : f.store().GetFloat(c.key, -99.0f);
    EXPECT_FLOAT_EQ(saved, c.expected);
  }
}

TEST(GarageCreation, ALanguageCodeWithoutTextsGivesTheSystemsWithAWarningAndIsSavedSo) {
  const test::SystemLocale english("en_GB");
  test::LogCapture log;
  GarageFixture f([](Store& s) {
    keys::Write(s, keys::kUserAgreement, 1);
    keys::Write(s, keys::kLanguage, 99);
  });
  EXPECT_EQ(f.garage->languageCode, keys::kEnglish);
  EXPECT_EQ(f.garage->tabBar().ui().graphText->text, "graphics");
  EXPECT_EQ(f.garage->screen().ui().CarPanel.TextMileage->text, "car mileage: 0 km");
  ASSERT_EQ(log.At(log::Level::Warning).size(), 1u);
  EXPECT_NE(log.At(log::Level::Warning)[0].find("99"), std::string::npos);
  f.BackKey();
  EXPECT_EQ(keys::Read(f.store(), keys::kLanguage), keys::kEnglish);
}

TEST(GarageCreation, OnlyTheAcceptanceTheGameWritesLiftsTheGate) {
  for (const int stored : {5, -1, 1}) {
    SCOPED_TRACE(stored);
    test::LogCapture log;
    GarageFixture f([stored](Store& s) { keys::Write(s, keys::kUserAgreement, stored); });
    const bool accepted = stored == keys::kAgreementAccepted;
    EXPECT_EQ(GarageFixture::Shown(f.garage->screen().ui().MenuAgree.TransparentLock), !accepted);
    EXPECT_EQ(WarningsNaming(log, keys::kUserAgreement.name), accepted ? 0u : 1u);
  }
}

TEST(GarageSheet, AMileageBeyondTheRangeOfAnIntShowsAtItsLimitNotNegative) {
  const std::string key = std::string(content::Catalogue()[0].tuning->memoryKey) + keys::kMileageSuffix;
  GarageFixture f([&key](Store& s) {
    Accepted(s);
    s.SetFloat(key, 1e10f);
  });
  EXPECT_EQ(f.garage->screen().ui().CarPanel.TextMileage->text, "car mileage: 2147483520 km");
}

TEST(GarageExit, TheBackKeyOpensAndClosesTheDialogAndOpeningItSaves) {
  GarageFixture f(Accepted);
  const GameObject* dialog = f.garage->screen().ui().MenuExit.ElementsExit;
  EXPECT_FALSE(f.store().HasKey(keys::kGraphic.name));
  f.BackKey();
  EXPECT_TRUE(GarageFixture::Shown(dialog));
  EXPECT_EQ(keys::Read(f.store(), keys::kGraphic), 2);
  EXPECT_EQ(keys::Read(f.store(), keys::kTrafficDensity), 2);
  f.BackKey();
  EXPECT_FALSE(GarageFixture::Shown(dialog));
  f.BackKey();
  ASSERT_TRUE(f.Press("No"));
  EXPECT_FALSE(GarageFixture::Shown(dialog));
  f.BackKey();
  ASSERT_TRUE(f.Press("Yes"));
  EXPECT_TRUE(f.game.engine().device().quitRequested());
}

TEST(GarageLevels, ChoiceHidesTheSheetAndBackReturnsByButtonOrKey) {
  GarageFixture f(Accepted);
  const Garage& g = *f.garage;
  ASSERT_TRUE(f.Press("Next"));
  EXPECT_TRUE(GarageFixture::Shown(g.screen().ui().LoadLevel.SelectLevel));
  EXPECT_FALSE(GarageFixture::Shown(g.screen().ui().CarPanel.ElementsPlayUI));
  ASSERT_TRUE(f.Press("Back"));
  EXPECT_FALSE(GarageFixture::Shown(g.screen().ui().LoadLevel.SelectLevel));
  EXPECT_TRUE(GarageFixture::Shown(g.screen().ui().CarPanel.ElementsPlayUI));
  ASSERT_TRUE(f.Press("Bonus"));
  EXPECT_TRUE(GarageFixture::Shown(g.screen().ui().LoadLevel.SelectBonus));
  f.BackKey();
  EXPECT_FALSE(GarageFixture::Shown(g.screen().ui().LoadLevel.SelectBonus));
  EXPECT_TRUE(GarageFixture::Shown(g.screen().ui().CarPanel.ElementsPlayUI));
  EXPECT_FALSE(GarageFixture::Shown(g.screen().ui().MenuExit.ElementsExit));
}

// Level 3 is the first winter road: its loading screen shows the winter backdrop, as its card does.
TEST(GarageLevels, LevelThreeLoadsSceneFourBehindItsWinterBackgroundAfterTwelveFrames) {
  GarageFixture f(Accepted);
  ASSERT_TRUE(f.Press("Next"));
  f.garage->LoadLevel(3);
  EXPECT_EQ(keys::Read(f.store(), keys::kTrafficDensity), 2);  // saved on the way
  const levelChoice& ui = f.garage->screen().ui().LoadLevel;
  int frames = 0;
  while (f.game.scene().buildIndex() == content::kGarageScene && frames < 100) {
    f.game.Run(1);
    ++frames;
    if (f.game.scene().buildIndex() == content::kGarageScene) {
      EXPECT_TRUE(GarageFixture::Shown(ui.Loading));
      EXPECT_FALSE(GarageFixture::Shown(ui.LoadingBackground1));
      EXPECT_TRUE(GarageFixture::Shown(ui.LoadingBackground2));
    }
  }
  EXPECT_EQ(f.game.scene().buildIndex(), 4);
  // Eleven climbs, the request on the twelfth frame, the new scene in the thirteenth.
  EXPECT_EQ(frames, 13);
}

// The experience is raw, a hundred times the figure in the case's name. bonusCar is compared only
// when the variant loads.
struct BonusCase {
  const char* what;
  int xp;
  int variant;
  bool loads;
  int bonusCar;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.what; }

class Bonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(Bonus, VariantsOpenAtTheirXp) {
  const BonusCase& c = GetParam();
  GarageFixture f([&c](Store& s) {
    Accepted(s);
    keys::Write(s, keys::kXp, c.xp);
  });
  ASSERT_TRUE(f.Press("Bonus"));
  const levelChoice& ui = f.garage->screen().ui().LoadLevel;
  EXPECT_EQ(GarageFixture::Shown(ui.Lock2), c.xp < 200);
  EXPECT_EQ(GarageFixture::Shown(ui.Lock5), c.xp < 500);
  f.garage->LoadBonus(c.variant);
  EXPECT_EQ(f.garage->load, c.loads);
  if (c.loads) {
    EXPECT_EQ(f.garage->Level, Garage::kBonusLevel);
    EXPECT_EQ(keys::Read(f.store(), keys::kBonusCar), c.bonusCar);
  }
}

// Each limit is tried one point below and exactly at it. The last row has experience to spare, so
// its refusal can come only from the variant number.
INSTANTIATE_TEST_SUITE_P(Table, Bonus,
                         ::testing::Values(BonusCase{"variant 1 at no XP", 0, 1, true, 0},
                                           BonusCase{"variant 2 at XP 1 99", 199, 2, false, 0},
                                           BonusCase{"variant 2 at XP 2", 200, 2, true, 1},
                                           BonusCase{"variant 3 at XP 4 99", 499, 3, false, 0},
                                           BonusCase{"variant 3 at XP 5", 500, 3, true, 2},
                                           BonusCase{"no such variant", 1000, 4, false, 0}),
                         test::CaseName());

TEST(GarageSheet, XpShowsInPlainDecimalsUpToItsTop) {
  // 10 once came out as "1e+01": the shortest form must stay a plain decimal number.
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {50, "0.5"}, {347, "3.47"}, {1000, "10"}, {5000, "10"}};
  for (const auto& [raw, shown] : cases) {
    GarageFixture f([raw = raw](Store& s) {
      Accepted(s);
      keys::Write(s, keys::kXp, raw);
    });
    const std::string line = f.garage->screen().ui().CarPanel.TextMoney->text;
    EXPECT_EQ(line.substr(0, line.find("</color>")), std::string("<color=white>XP: ") + shown) << raw;
  }
}

TEST(GarageSheet, MoneyLineColoursTheXpAndTheFiguresFollowTheCar) {
  GarageFixture f([](Store& s) {
    Accepted(s);
    keys::Write(s, keys::kXp, 347);
    keys::Write(s, keys::kMoney, 1000);
  });
  const carPanel& ui = f.garage->screen().ui().CarPanel;
  EXPECT_EQ(ui.TextMoney->text, "<color=white>XP: 3.47</color>       $ 1000 ");
  const std::vector<TextRun> runs = Text::Runs(ui.TextMoney->text, ui.TextMoney->color);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "XP: 3.47");
  EXPECT_EQ(runs[0].color, kWhite);
  EXPECT_EQ(runs[1].text, "       $ 1000 ");
  const content::CatalogueCar& car = content::Catalogue()[0];
  EXPECT_EQ(ui.TextMass->text, "Mass: " + std::to_string(car.stock().Mass) + " kg");
  EXPECT_EQ(ui.TextSpeed->text, "Speed: " + std::to_string(car.stock().MaxSpeed) + " km/h");
  EXPECT_FLOAT_EQ(ui.SliderMass1->value(), static_cast<float>(car.stock().Mass));
  EXPECT_EQ(ui.TextPrice->text, " ");
  ASSERT_TRUE(f.Press("Following"));
  EXPECT_EQ(ui.TextPrice->text, "price: " + std::to_string(PriceOf(1)));
  EXPECT_EQ(ui.TextMileage->text, " ");
}

TEST(GarageLayoutPass, RunsAgainWhenTheScreenChangesSize) {
  GarageFixture f(Accepted);
  EXPECT_EQ(f.garage->ScreenHeight, 720);
  f.game.engine().device().SetScreenSize(3200, 1080);
  f.game.Run(1);
  EXPECT_EQ(f.garage->ScreenHeight, 1080);
  EXPECT_EQ(f.garage->ScreenWidth, 2349);
  EXPECT_TRUE(GarageFixture::Shown(f.garage->screen().ui().BlackFieldLeft));
  EXPECT_EQ(f.garage->screen().ui().CarPanel.TextPrice->fontSize, 41);
}

TEST(GarageStore, ClearAllDeletesEverythingOnTheNextFrame) {
  GarageFixture f([](Store& s) {
    Accepted(s);
    keys::Write(s, keys::kMoney, 500);
  });
  f.garage->clearAll = true;
  f.game.Run(1);
  EXPECT_FALSE(f.store().HasKey(keys::kMoney.name));
  EXPECT_FALSE(f.garage->clearAll);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// Casting to a reference throws std::bad_cast if the engine runs with another ad service, so a
// wrong setup cannot pass as a hidden banner.
HouseAds& Ads(test::GarageFixture& f) { return dynamic_cast<HouseAds&>(f.game.engine().ads()); }

TEST(GarageAds, NoneBehindTheGateAndTheBannerOnlyOnTheChoiceScreens) {
  test::GarageFixture gated;
  EXPECT_EQ(gated.garage->bannerView, nullptr);
  EXPECT_EQ(gated.garage->interstitial, nullptr);

  test::GarageFixture f(Accepted);
  ASSERT_NE(f.garage->bannerView, nullptr);
  f.game.RunSeconds(HouseAds::kLoadSeconds * 2.0f);  // loaded, and still hidden
  EXPECT_FALSE(Ads(f).bannerVisible());
  ASSERT_TRUE(f.Press("Next"));
  EXPECT_TRUE(Ads(f).bannerVisible());
  ASSERT_TRUE(f.Press("Back"));
  EXPECT_FALSE(Ads(f).bannerVisible());
  f.BackKey();  // the exit dialog asks for the full-screen ad, which no run has earned yet
  EXPECT_FALSE(Ads(f).cardOpen());
  f.BackKey();
  Ads(f).RunEnded(1.0f);
  f.BackKey();  // after a run it comes
  EXPECT_TRUE(Ads(f).cardOpen());
}

}  // namespace
}  // namespace rv
