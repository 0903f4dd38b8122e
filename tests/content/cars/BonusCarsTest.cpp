// The bonus level drives the taxi of the stored variant, and each taxi is a car of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/cars/CarCatalogue.h"
#include "persistence/Keys.h"
#include "platform/render/Material.h"
#include "vehicle/CarUpgrades.h"
#include "world/LevelFixture.h"

namespace rv::test {
namespace {

using BonusCarsTest = LevelTest;

TEST_F(BonusCarsTest, EachVariantDrivesItsOwnTaxiWithItsOwnKey) {
  std::set<std::string> names, keys;
  std::set<float> paints;
  for (int variant = 0; variant < keys::kBonusVariants; ++variant) {
    SCOPED_TRACE(variant);
    keys::Write(game.engine().store(), keys::kBonusCar, variant);
    LoadLevel({.bonus = true});
    EXPECT_EQ(roadGenerator->car, variant);
    ASSERT_EQ(roadGenerator->Cars.size(), static_cast<size_t>(keys::kBonusVariants));
    EXPECT_EQ(car->name, roadGenerator->Cars[variant].name);
    EXPECT_NE(game.scene().Find("TaxiSign"), nullptr);
    const CarUpgrades* tuning = car->GetComponent<CarUpgrades>();
    ASSERT_NE(tuning, nullptr);
    for (const content::CatalogueCar& entry : content::Catalogue())
      EXPECT_NE(tuning->recordKey, entry.tuning->memoryKey);
    names.insert(car->name);
    keys.insert(tuning->recordKey);
    paints.insert(tuning->BodyColor->color().r);
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_EQ(paints.size(), 3u);
}

}  // namespace
}  // namespace rv::test
