// The garage's tuning tabs on the real garage scene: the wheel and stage lists with their
// requirement texts, padlocks and buy buttons, and the paint palette with its paid change, all
// pressed through the pointer.
#include <gtest/gtest.h>

#include <string>

#include "content/cars/CarCatalogue.h"
#include "garage/GarageFixture.h"
#include "persistence/ColorRecord.h"
#include "persistence/Keys.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "play/LevelTexts.h"
#include "support/RefusedWrite.h"
#include "tabs/GarageTabs.h"
#include "vehicle/CarUpgrades.h"

namespace rv {
namespace {

using namespace garage;
using test::GarageFixture;

// The money and experience a garage starts with, written to the store before the scene is built.
// The tests open a tuning tab, press a slot's button or the palette, and then compare four places
// that must agree: the garage's money, the store, the car's own record and the model or material
// on show. A purchase changes all of them, a preview just the last.
struct Stored {
  int money;
  int xp;  // raw: XP is a hundredth of it
  bool test = false;
};

class TuningTabs {
 public:
  explicit TuningTabs(const Stored& s)
      : f([s](Store& store) {
          keys::Write(store, keys::kMoney, s.money);
          keys::Write(store, keys::kXp, s.xp);
          keys::Write(store, keys::kUserAgreement, 1);
        }) {
    if (s.test) {
      // As a build with the developer switch makes it: everything owned, XP 10.
      g().Test = true;
      g().XP = Garage::kMaxXp;
      g().TuningRect();
    }
  }
  Garage& g() { return *f.garage; }
  CarUpgrades& tuning() { return *g().shownUpgrades; }
  // Presses `w` at its middle, as a finger does.
  void Press(const Widget* w) {
    ASSERT_TRUE(w && w->shown());
    Input& in = f.game.engine().input();
    in.SetPointer(w->rect().center(), true);
    f.game.Run(1);
    in.SetPointer(w->rect().center(), false);
    f.game.Run(1);
  }
  // Lands a finger on the palette `offset` px from its middle (y up) and lifts it.
  void Pick(const Vec2& offset) {
    const Vec2 at = g().tabs().paint.ui.ColorPalette->rect().center() + Vec2(offset.x, -offset.y);
    Input& in = f.game.engine().input();
    in.SetPointer(at, true);
    f.game.Run(1);
    in.SetPointer(at, false);
    f.game.Run(1);
  }
  void OpenTab(int tab) { Press(Tabs()[tab - 1]); }
  std::vector<Image*> Tabs() {
    const settingsTabBar& b = g().tabBar().ui();
    return {b.graph, b.sound, b.lang, b.info, b.mode, b.color, b.wheel, b.tuning};
  }
  const SlotWidgets& WheelSlot(int i) { return g().tabs().wheels.list().slots().at(static_cast<size_t>(i)); }
  const SlotWidgets& StageSlot(int i) { return g().tabs().stages.list().slots().at(static_cast<size_t>(i)); }
  Store& store() { return f.store(); }

  GarageFixture f;
};

// A slot's button is the one its caption sits on.
const Widget* Owner(const Text* caption) {
  return caption->transform().parent()->gameObject().GetComponent<Button>();
}
const Widget* BuyButton(const SlotWidgets& slot) { return Owner(slot.buy); }

TEST(GarageTuning, RequirementTextsAndPadlocksFollowMoneyAndXp) {
  // The car a new player is shown, and what its last wheel set asks.
  const content::WheelOption& last = content::Catalogue().front().tuning->wheels.at(2);
  const int need = last.XpWheel * 100;  // raw experience
  struct Case {
    const char* what;
    Stored stored;
    int slot;
    const char* text;  // "XP:" / "$:" followed by the set's own figure, or empty
    bool lock;
    int xpNeed = 0;  // above 0: the set asks this much XP instead of its own
  };
  const Case cases[] = {
      {"half a level short, whatever the money", {1000000, need - 50}, 2, "XP:", true},
      {"the level reached but the money short", {last.priceWheel - 1, need}, 2, "$:", true},
      {"enough of both", {last.priceWheel, need}, 2, "", false},
      {"the stock set is bought", {0, 0}, 0, "", false},
      {"Test owns everything", {0, 0, true}, 2, "", false},
      {"a set asking for exactly 1 XP", {1000000, 0}, 2, "XP:", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TuningTabs t(c.stored);
    wheel& set = t.tuning().modelsWheel.at(static_cast<size_t>(c.slot));
    if (c.xpNeed > 0) {
      set.XpWheel = c.xpNeed;
      t.g().TuningRect();
    }
    std::string expected = c.text;
    if (expected == "XP:") expected += std::to_string(set.XpWheel);
    if (expected == "$:") expected += std::to_string(set.priceWheel);
    EXPECT_EQ(t.WheelSlot(c.slot).xp->text, expected);
    EXPECT_EQ(t.WheelSlot(c.slot).lock->gameObject().activeSelf(), c.lock);
    EXPECT_EQ(t.WheelSlot(c.slot).boughtMark->gameObject().activeSelf(), c.slot == 0);
  }
}

TEST(GarageTuning, BuyingAWheelSetPaysOnceStoresTheRecordAndMountsIt) {
  TuningTabs t({100000, 1000});
  t.OpenTab(Garage::kWheelsTab);
  const wheel set = t.tuning().modelsWheel.at(1);
  t.Press(BuyButton(t.WheelSlot(1)));
  EXPECT_EQ(t.g().money, 100000 - set.priceWheel);
  EXPECT_EQ(keys::Read(t.store(), keys::kMoney), 100000 - set.priceWheel);
  const PurchaseRecord stored = PurchaseRecord::Load(t.store().GetString(t.tuning().recordKey), 3, 3, "");
  EXPECT_EQ(stored.boughtWheels, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(stored.chosenWheel, 1);
  EXPECT_TRUE(t.tuning().modelsWheel[1].modelFL->activeSelf());
  EXPECT_FALSE(t.tuning().modelsWheel[0].modelFL->activeSelf());
  EXPECT_EQ(t.WheelSlot(1).buy->text, t.g().Selected);
  // Pressed again it only selects: nothing is paid twice.
  t.Press(BuyButton(t.WheelSlot(0)));
  t.Press(BuyButton(t.WheelSlot(1)));
  EXPECT_EQ(t.g().money, 100000 - set.priceWheel);
}

// Exactly the XP and the money an option asks for are enough to buy it.
TEST(GarageTuning, AWheelSetOrAStageIsBoughtWithExactlyWhatItAsks) {
  struct Case {
    const char* what;
    int tab;
    const SlotWidgets& (TuningTabs::*slot)(int);
    std::vector<int> PurchaseRecord::*bought;
    Offer (*asks)(const CarUpgrades&);
  };
  const Case cases[] = {
      {"the last wheel set", Garage::kWheelsTab, &TuningTabs::WheelSlot, &PurchaseRecord::boughtWheels,
       [](const CarUpgrades& car) {
         return Offer{false, car.modelsWheel.at(2).XpWheel, car.modelsWheel.at(2).priceWheel};
       }},
      {"the last stage", Garage::kTuningTab, &TuningTabs::StageSlot, &PurchaseRecord::boughtStages,
       [](const CarUpgrades& car) {
         return Offer{false, car.Stage.at(2).XpStage, car.Stage.at(2).priceStage};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TuningTabs t({0, 0});
    const Offer asks = c.asks(t.tuning());
    ASSERT_GE(asks.xpNeed, 1);
    t.g().money = asks.price;
    t.g().XP = static_cast<float>(asks.xpNeed);
    t.OpenTab(c.tab);
    t.Press(BuyButton((t.*c.slot)(2)));
    EXPECT_EQ(t.g().money, 0);
    EXPECT_TRUE(IsBought(t.tuning().Purchases.*c.bought, 2));
  }
}

// The store refuses the purchase record: the price is not taken either, here or in the file.
TEST(GarageTuning, AWheelSetWhoseRecordCannotBeSavedTakesNoMoney) {
  TuningTabs t({100000, 1000});
  test::RefuseWritesOf(t.f.game.dataDir(), t.tuning().recordKey);
  t.OpenTab(Garage::kWheelsTab);
  t.Press(BuyButton(t.WheelSlot(1)));
  EXPECT_EQ(t.g().money, 100000);
  EXPECT_EQ(t.tuning().Purchases.boughtWheels, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(t.tuning().Purchases.chosenWheel, 0);
  EXPECT_FALSE(t.WheelSlot(1).boughtMark->gameObject().activeSelf());
  Store file(t.f.game.dataDir());
  for (const Store* s : {&t.store(), &file}) {
    EXPECT_EQ(keys::Read(*s, keys::kMoney), 100000);
    EXPECT_FALSE(s->HasKey(t.tuning().recordKey));
  }
}

TEST(GarageTuning, ASetThatCannotBeBoughtIsOnlyPreviewed) {
  TuningTabs t({10, 1000});
  t.OpenTab(Garage::kWheelsTab);
  t.Press(BuyButton(t.WheelSlot(2)));
  EXPECT_EQ(t.g().money, 10);
  EXPECT_FALSE(t.store().HasKey(t.tuning().recordKey));
  EXPECT_TRUE(t.tuning().modelsWheel[2].modelFL->activeSelf());  // the preview
  EXPECT_EQ(t.tuning().Purchases.chosenWheel, 0);
}

TEST(GarageTuning, WithTestOnSetsAndStagesAreFree) {
  TuningTabs t({0, 0, true});
  t.OpenTab(Garage::kTuningTab);
  t.Press(BuyButton(t.StageSlot(2)));
  EXPECT_EQ(t.g().money, 0);
  EXPECT_EQ(t.tuning().Purchases.boughtStages[2], 1);
  EXPECT_EQ(t.tuning().Purchases.chosenStage, 2);
}

TEST(GarageTuning, ABoughtStageIsTheSheetsBaseAtOnceAnEarlierOneKeepsTheDifference) {
  TuningTabs t({1000000, 1000});
  t.OpenTab(Garage::kTuningTab);
  const std::vector<EngineStage> stages = t.tuning().Stage;
  const carPanel& sheet = t.g().screen().ui().CarPanel;
  t.Press(BuyButton(t.StageSlot(1)));
  t.f.game.Run(1);                                              // the sheet is written in the garage's frame
  EXPECT_EQ(sheet.SliderAccel1->value(), stages[1].ZeroTo100);  // the base
  EXPECT_EQ(sheet.SliderAccel2->value(), stages[1].ZeroTo100);  // the stage looked at
  // The stock stage was bought long ago: choosing it shows it against the active one.
  t.Press(BuyButton(t.StageSlot(0)));
  t.f.game.Run(1);
  EXPECT_EQ(sheet.SliderAccel2->value(), stages[0].ZeroTo100);
  EXPECT_EQ(sheet.SliderAccel1->value(), stages[1].ZeroTo100);
  EXPECT_EQ(t.tuning().Purchases.chosenStage, 0);
}

TEST(GarageTuning, TheSheetReadsAStagesFiguresFromTheCarAndColoursTheirDifference) {
  TuningTabs t({0, 0});
  // The car's own stock stage, unlike the catalogue's, and its second stage, heavier, as fast and
  // quicker than it.
  EngineStage& stock = t.tuning().Stage.at(0);
  stock.Mass += 10;
  stock.ZeroTo100 += 0.5f;
  EngineStage& second = t.tuning().Stage.at(1);
  second.Mass = stock.Mass + 100;
  second.MaxSpeed = stock.MaxSpeed;
  second.ZeroTo100 = stock.ZeroTo100 - 1.0f;
  t.OpenTab(Garage::kTuningTab);
  t.Press(BuyButton(t.StageSlot(1)));  // out of reach: only looked at
  t.f.game.Run(1);
  const Garage& g = t.g();
  const carPanel& sheet = g.screen().ui().CarPanel;
  EXPECT_EQ(sheet.TextMass->text, g.mass + std::to_string(second.Mass) + g.kg);
  EXPECT_EQ(sheet.TextSpeed->text, g.speed + std::to_string(stock.MaxSpeed) + g.kmh);
  EXPECT_EQ(sheet.TextAccel->text, g.acceleration + ShortFloat(second.ZeroTo100) + g.sec);
  auto fill = [](const Slider* s) { return dynamic_cast<const Image*>(s->fillRect)->color; };
  struct Row {
    const char* what;
    const Slider *base, *stage, *over;
    float baseValue, stageValue;
    Color stageFill, overFill;
  };
  const Row rows[] = {
      {"heavier: the stage's bar red", sheet.SliderMass1, sheet.SliderMass2, sheet.SliderMass3,
       float(stock.Mass), float(second.Mass), Color(1.0f, 0.0f, 0.0f, 1.0f), kWhite},
      {"as fast: both white", sheet.SliderSpeed1, sheet.SliderSpeed2, sheet.SliderSpeed3,
       float(stock.MaxSpeed), float(stock.MaxSpeed), kWhite, kWhite},
      {"quicker: the base's overlay clear", sheet.SliderAccel1, sheet.SliderAccel2, sheet.SliderAccel3,
       stock.ZeroTo100, second.ZeroTo100, kWhite, Color(0.0f)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.base->value(), r.baseValue);
    EXPECT_EQ(r.stage->value(), r.stageValue);
    EXPECT_EQ(r.over->value(), r.baseValue);
    EXPECT_EQ(fill(r.stage), r.stageFill);
    EXPECT_EQ(fill(r.over), r.overFill);
  }
}

TEST(GarageTuning, PickingPaintPreviewsItAndTwentyFiveBuysIt) {
  TuningTabs t({25, 0});
  t.OpenTab(Garage::kColorTab);
  CarUpgrades& tuning = t.tuning();
  const Color factory = tuning.DefaultBase;
  const Color offset = tuning.specOffset;
  t.Pick(Vec2(40.0f, 30.0f));
  const menuColor& menu = t.g().tabs().paint.ui;
  EXPECT_TRUE(menu.ColorThumb->shown());
  EXPECT_EQ(menu.ColorThumb->anchoredPosition, Vec2(40.0f, 30.0f));
  const Vec2 size = menu.ColorPalette->rect().size();
  const Color sampled = menu.ColorPalette->picture->GetPixelBilinear((40.0f + size.x / 2) / size.x,
                                                                     (30.0f + size.y / 2) / size.y);
  EXPECT_EQ(menu.ColorValue, Color(Vec3(sampled), 1.0f));
  EXPECT_EQ(tuning.BodyColor->GetColor(kColorProperty), menu.ColorValue);
  EXPECT_EQ(tuning.BodyColor->GetColor(kSpecColorProperty), glm::clamp(menu.ColorValue + offset, 0.0f, 1.0f));
  EXPECT_NE(menu.ColorValue, factory);

  t.Press(menu.BuyColor);
  EXPECT_EQ(t.g().money, 0);
  EXPECT_TRUE(menu.ColorCheck->shown());
  const auto saved = ColorRecord::Decode(t.store().GetString(tuning.recordKey + "ColorBase"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(Color(saved->r, saved->g, saved->b, saved->a), menu.ColorValue);
  // The check shows for about ten frames.
  t.f.game.Run(12);
  EXPECT_FALSE(menu.ColorCheck->shown());
}

// The store refuses the highlight colour: the base colour and the money stay as they were too.
TEST(GarageTuning, APaintWhoseHighlightCannotBeSavedKeepsTheOldPaintAndTheMoney) {
  TuningTabs t({25, 0});
  CarUpgrades& tuning = t.tuning();
  const std::string base = t.store().GetString(tuning.baseColorKey);
  const std::string specular = t.store().GetString(tuning.specColorKey);
  ASSERT_FALSE(base.empty() || specular.empty());
  const Color factory = tuning.DefaultBase;
  test::RefuseWritesOf(t.f.game.dataDir(), tuning.specColorKey);
  t.OpenTab(Garage::kColorTab);
  t.Pick(Vec2(40.0f, 30.0f));
  t.Press(t.g().tabs().paint.ui.BuyColor);
  EXPECT_EQ(t.g().money, 25);
  EXPECT_EQ(tuning.DefaultBase, factory);
  EXPECT_EQ(tuning.BodyColor->GetColor(kColorProperty), factory);
  EXPECT_TRUE(t.g().tabs().paint.ui.ColorLock->shown());
  Store file(t.f.game.dataDir());
  for (const Store* s : {&t.store(), &file}) {
    EXPECT_EQ(keys::Read(*s, keys::kMoney), 25);
    EXPECT_EQ(s->GetString(tuning.baseColorKey), base);
    EXPECT_EQ(s->GetString(tuning.specColorKey), specular);
  }
}

TEST(GarageTuning, TheUnchangedColourOrTooLittleMoneyIsRefusedAndThePreviewUndone) {
  struct Case {
    const char* what;
    int money;
    bool pick;
  };
  const Case cases[] = {{"the colour the car has", 1000, false}, {"24 money", 24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TuningTabs t({c.money, 0});
    t.OpenTab(Garage::kColorTab);
    const Color before = t.tuning().BodyColor->GetColor(kColorProperty);
    if (c.pick) t.Pick(Vec2(-50.0f, 20.0f));
    t.Press(t.g().tabs().paint.ui.BuyColor);
    EXPECT_EQ(t.g().money, c.money);
    EXPECT_TRUE(t.g().tabs().paint.ui.ColorLock->shown());
    EXPECT_FALSE(t.g().tabs().paint.ui.ColorThumb->shown());
    EXPECT_EQ(t.tuning().BodyColor->GetColor(kColorProperty), before);
  }
}

TEST(GarageTuning, APickOutsideThePaletteSquareKeepsTheMarker) {
  TuningTabs t({0, 0});
  t.OpenTab(Garage::kColorTab);
  const float reach = menuColor::kPickReach * t.g().tabs().paint.ui.ColorPaletteCollider.x;
  // Dragged off the square, the finger still reports; the marker stays where the last pick put it.
  Input& in = t.f.game.engine().input();
  const Vec2 middle = t.g().tabs().paint.ui.ColorPalette->rect().center();
  in.SetPointer(middle + Vec2(20.0f, 10.0f), true);
  t.f.game.Run(1);
  in.SetPointer(middle + Vec2(reach + 5.0f, 10.0f), true);
  t.f.game.Run(1);
  EXPECT_EQ(t.g().tabs().paint.ui.ColorThumb->anchoredPosition, Vec2(20.0f, -10.0f));
  in.SetPointer(middle, false);
  t.f.game.Run(1);
}

// Off the diagonals the marker is drawn in from the edge of the pick box: its reach is the box less
// the difference of the offset's two sides over 2.25.
TEST(GarageTuning, AMarkerNearThePalettesEdgeIsDrawnInOffTheDiagonals) {
  TuningTabs t({0, 0});
  t.OpenTab(Garage::kColorTab);
  const float box = t.g().tabs().paint.ui.ColorPaletteCollider.x;
  const float drawnIn = 1.0f - 0.7f / 2.25f;
  struct Case {
    const char* what;
    Vec2 pick, marker;  // in pick boxes from the middle, y up
  };
  const Case cases[] = {
      {"right on the axis", {0.7f, 0.0f}, {drawnIn, 0.0f}},
      {"down on the axis", {0.0f, -0.7f}, {0.0f, -drawnIn}},
      {"just within the reach", {0.7f, 0.1f}, {0.7f, 0.1f}},
      {"on the diagonal", {-0.6f, 0.6f}, {-0.6f, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.Pick(c.pick * box);
    const Vec2 marker = t.g().tabs().paint.ui.ColorThumb->anchoredPosition;
    EXPECT_NEAR(marker.x, c.marker.x * box, 0.01f);
    EXPECT_NEAR(marker.y, c.marker.y * box, 0.01f);
  }
}

TEST(GarageTuning, ClosingTheColourTabPutsTheSavedPaintBack) {
  TuningTabs t({0, 0});
  t.OpenTab(Garage::kColorTab);
  const Color saved = t.tuning().DefaultBase;
  t.Pick(Vec2(30.0f, 30.0f));
  EXPECT_NE(t.tuning().BodyColor->GetColor(kColorProperty), saved);
  t.OpenTab(Garage::kColorTab);
  EXPECT_FALSE(t.f.Shown(t.g().tabs().paint.root()));
  EXPECT_EQ(t.tuning().BodyColor->GetColor(kColorProperty), saved);
}

}  // namespace
}  // namespace rv
