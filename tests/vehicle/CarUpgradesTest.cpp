// The tuning component on a car model: the purchase record, the mileage and the saved paint as
// loaded at creation, the wheel sets shown, and the stage put to work.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "persistence/ColorRecord.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "vehicle/CarUpgrades.h"

namespace rv {
namespace {

using test::HeadlessGame;
using test::LogCapture;

constexpr const char* kKey = "NivaTuning";
const Color kFactoryBase{0.6f, 0.1f, 0.1f, 1.0f};
const Color kFactorySpec{0.8f, 0.5f, 0.5f, 1.0f};

struct Model {
  std::string key = kKey;
  bool paintable = true;
  int wheelSets = 3;
  int stages = 2;
};

// A car model on a stand: no drive components, so stages take the garage's way.
CarUpgrades* Car(HeadlessGame& game, const Model& m = {}) {
  CarUpgrades* tuning = nullptr;
  game.Load([&](Scene& s) {
    GameObject* car = s.CreateObject("Niva");
    tuning = car->AddComponent<CarUpgrades>();
    tuning->recordKey = m.key;
    if (m.paintable) {
      tuning->BodyColor = std::make_shared<Material>(Shader::Lit, kFactoryBase);
      tuning->BodyColor->SetColor(kSpecColorProperty, kFactorySpec);
    }
    for (int i = 0; i < m.wheelSets; ++i) {
      wheel set;
      set.modelFL = s.CreateObject("FL", car);
      set.modelFR = s.CreateObject("FR", car);
      set.modelRL = s.CreateObject("RL", car);
      set.modelRR = s.CreateObject("RR", car);
      tuning->modelsWheel.push_back(set);
    }
    tuning->Stage.resize(static_cast<size_t>(m.stages));
  });
  return tuning;
}

std::string Record(const CarUpgrades& t) { return t.Purchases.Encode(); }

TEST(CarUpgrades, AFreshCarOwnsItsStockWheelsAndStageAndWritesNoRecord) {
  HeadlessGame game;
  CarUpgrades* t = Car(game);
  EXPECT_EQ(Record(*t),
            R"({"kuplenoWheel":[1,0,0],"memIndexWheel":0,"kuplenoStage":[1,0],"MemIndexStage":0})");
  EXPECT_FALSE(game.engine().store().HasKey(kKey));
  EXPECT_EQ(t->mileageKey, "NivaTuningProbeg");
  EXPECT_EQ(t->mileage, 0.0f);
}

TEST(CarUpgrades, StoredRecordsAreFittedToTodaysOptions) {
  struct Case {
    const char* what;
    const char* stored;
    const char* loaded;
  };
  const Case cases[] = {
      {"fewer wheel sets stored",
       R"({"kuplenoWheel":[1,1],"memIndexWheel":1,"kuplenoStage":[1,1],"MemIndexStage":1})",
       R"({"kuplenoWheel":[1,1,0],"memIndexWheel":1,"kuplenoStage":[1,1],"MemIndexStage":1})"},
      {"more stages stored",
       R"({"kuplenoWheel":[1,0,1,1],"memIndexWheel":2,"kuplenoStage":[1,0,1],"MemIndexStage":0})",
       R"({"kuplenoWheel":[1,0,1],"memIndexWheel":2,"kuplenoStage":[1,0],"MemIndexStage":0})"},
      {"entries that are not integers",
       R"({"kuplenoWheel":[1,0.5,"x"],"memIndexWheel":0,"kuplenoStage":[1,true],"MemIndexStage":0})",
       R"({"kuplenoWheel":[1,0,0],"memIndexWheel":0,"kuplenoStage":[1,0],"MemIndexStage":0})"},
      {"indexes beyond the lists",
       R"({"kuplenoWheel":[1,1,1],"memIndexWheel":3,"kuplenoStage":[1,1],"MemIndexStage":-1})",
       R"({"kuplenoWheel":[1,1,1],"memIndexWheel":0,"kuplenoStage":[1,1],"MemIndexStage":0})"},
      {"broken JSON", R"({"kuplenoWheel":[1,1,1)",
       R"({"kuplenoWheel":[1,0,0],"memIndexWheel":0,"kuplenoStage":[1,0],"MemIndexStage":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame game;
    game.engine().store().SetString(kKey, c.stored);
    CarUpgrades* t = Car(game);
    EXPECT_EQ(Record(*t), c.loaded);
    // Nothing is written back until the player buys or selects something.
    EXPECT_EQ(game.engine().store().GetString(kKey), c.stored);
  }
}

TEST(CarUpgrades, WithoutAMemoryKeyNothingIsReadOrWritten) {
  HeadlessGame game;
  LogCapture log;
  game.engine().store().SetString("Probeg", "untouched");
  CarUpgrades* t = Car(game, {.key = ""});
  EXPECT_EQ(log.At(log::Level::Warning).at(0), "Niva нет ключа запоминания тюнинга и пробега");
  EXPECT_EQ(t->BodyColor->GetColor(kColorProperty), kFactoryBase);
  EXPECT_EQ(t->DefaultBase, kFactoryBase);
  t->SaveColor();
  EXPECT_EQ(log.At(log::Level::Warning).back(), "Niva нет ключа для запоминания цвета");
  EXPECT_EQ(game.engine().store().GetString("Probeg"), "untouched");
  EXPECT_FALSE(game.engine().store().HasKey("ColorBase"));
}

TEST(CarUpgrades, TheFactoryPaintBecomesTheSavedPaintAndASavedPaintComesBack) {
  HeadlessGame game;
  CarUpgrades* t = Car(game);
  Store& store = game.engine().store();
  EXPECT_EQ(ColorRecord::Decode(store.GetString("NivaTuningColorBase"))->r, kFactoryBase.r);
  EXPECT_EQ(t->specOffset, kFactorySpec - kFactoryBase);

  const Color blue{0.1f, 0.2f, 0.9f, 1.0f};
  t->BodyColor->SetColor(kColorProperty, blue);
  t->SaveColor();
  EXPECT_EQ(t->DefaultBase, blue);
  EXPECT_EQ(t->specOffset, kFactorySpec - kFactoryBase);  // the creation offset stays

  HeadlessGame again;
  again.engine().store().SetString("NivaTuningColorBase", store.GetString("NivaTuningColorBase"));
  again.engine().store().SetString("NivaTuningColorSpec", store.GetString("NivaTuningColorSpec"));
  CarUpgrades* back = Car(again);
  EXPECT_EQ(back->BodyColor->GetColor(kColorProperty), blue);
  EXPECT_EQ(back->DefaultBase, blue);
}

TEST(CarUpgrades, APaintRecordThatCannotBeReadLeavesTheFactoryPaintAndTheStoredText) {
  struct Case {
    const char* what;
    const char* base;
    bool factory;  // else the clamped colour
  };
  const Case cases[] = {
      {"broken JSON", R"({"r":0.1,"g")", true},
      {"NaN, stored as null", R"({"r":null,"g":0.2,"b":0.3,"a":1.0})", true},
      {"a missing channel", R"({"r":0.1,"g":0.2,"a":1.0})", true},
      {"channels outside 0..1", R"({"r":1.5,"g":-0.5,"b":0.25,"a":1.0})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame game;
    Store& store = game.engine().store();
    store.SetString("NivaTuningColorBase", c.base);
    store.SetString("NivaTuningColorSpec", R"({"r":0.5,"g":0.5,"b":0.5,"a":1.0})");
    LogCapture log;
    CarUpgrades* t = Car(game);
    EXPECT_FALSE(log.At(log::Level::Warning).empty());
    EXPECT_EQ(t->BodyColor->GetColor(kColorProperty),
              c.factory ? kFactoryBase : Color(1.0f, 0.0f, 0.25f, 1.0f));
    EXPECT_EQ(store.GetString("NivaTuningColorBase"), c.base);
  }
}

TEST(CarUpgrades, SavingPaintWithoutAMaterialSaysSoAndWritesNothing) {
  HeadlessGame game;
  CarUpgrades* t = Car(game, {.paintable = false});
  LogCapture log;
  t->SaveColor();
  EXPECT_EQ(log.At(log::Level::Warning).at(0), "Niva нет материала для применения цвета");
  EXPECT_FALSE(game.engine().store().HasKey("NivaTuningColorBase"));
}

TEST(CarUpgrades, OnlyTheMountedWheelSetShows) {
  HeadlessGame game;
  game.engine().store().SetString(
      kKey, R"({"kuplenoWheel":[1,1,1],"memIndexWheel":2,"kuplenoStage":[1,0],"MemIndexStage":0})");
  CarUpgrades* t = Car(game);
  auto shown = [t](size_t i) {
    return t->modelsWheel[i].modelFL->activeSelf() && t->modelsWheel[i].modelRR->activeSelf();
  };
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));
  t->ChangeWheel(5);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(t->modelsWheel[i].modelFR->activeSelf());
}

TEST(CarUpgrades, MileageThatIsNotADistanceStartsAgainFromZero) {
  // (The store itself reads a NaN back as absent.)
  const float cases[] = {-5.0f, std::numeric_limits<float>::infinity()};
  for (float stored : cases) {
    HeadlessGame game;
    game.engine().store().SetFloat("NivaTuningProbeg", stored);
    LogCapture log;
    EXPECT_EQ(Car(game)->mileage, 0.0f) << stored;
    EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
  }
  HeadlessGame game;
  game.engine().store().SetFloat("NivaTuningProbeg", 123.75f);
  EXPECT_EQ(Car(game)->mileage, 123.75f);
}

}  // namespace
}  // namespace rv
