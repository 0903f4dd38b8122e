// Every fixed key: its name, the kind it is stored as and the default its readers get.
#include <gtest/gtest.h>

#include <string>

#include "persistence/Keys.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

struct IntCase {
  const keys::IntKey& key;
  const char* name;
  int readersDefault;
};
struct FloatCase {
  const keys::FloatKey& key;
  const char* name;
  float readersDefault;
};

const IntCase kIntKeys[] = {
    {keys::kSelect, "select", 0},       {keys::kMoney, "money", 0},
    {keys::kXp, "Xp", 0},               {keys::kBonusCar, "BonusCar", 0},
    {keys::kGraphic, "graphic", 0},     {keys::kShadow, "shadow", 0},
    {keys::kShaft, "shaft", 0},         {keys::kSkid, "skid", 0},
    {keys::kSmoke, "smoke", 0},         {keys::kSound, "sound", 1},
    {keys::kLanguage, "language", 0},   {keys::kMode, "mode", 1},
    {keys::kKpp, "kpp", 1},             {keys::kESP, "ESP", 2},
    {keys::kTraff, "traff", 0},         {keys::kUserAgreement, "USERAGREEMENT", 0},
    {keys::kCamera, "camera", 1},       {keys::kAcc, "acc", 0},
    {keys::kPovorotniki, "povorotniki", 0}, {keys::kRucka, "Rucka", 0},
    {keys::kTurns, "turns", 0},         {keys::kAcam, "Acam", 0},
    {keys::kRgon, "Rgon", 1},
};
const FloatCase kFloatKeys[] = {
    {keys::kAccel, "accel", 1.0f},
    {keys::kBrake, "brake", 1.0f},
    {keys::kKRule, "kRule", 1.0f},
};

class KeysTest : public ::testing::Test {
 protected:
  test::HeadlessGame game;
  Store& store = game.engine().store();
};

TEST_F(KeysTest, IntKeysHaveTheirNamesAndDefaultsAndAreStoredAsIntegers) {
  for (const auto& c : kIntKeys) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(c.key.name), c.name);
    EXPECT_EQ(keys::Read(store, c.key), c.readersDefault) << "absent";
    keys::Write(store, c.key, 7);
    EXPECT_EQ(store.GetInt(c.name, -1), 7) << "written as an integer under its name";
    EXPECT_EQ(keys::Read(store, c.key), 7);
    store.SetFloat(c.name, 7.0f);
    EXPECT_EQ(keys::Read(store, c.key), c.readersDefault) << "stored as a float";
  }
}

TEST_F(KeysTest, FloatKeysHaveTheirNamesAndDefaultsAndAreStoredAsFloats) {
  for (const auto& c : kFloatKeys) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(c.key.name), c.name);
    EXPECT_EQ(keys::Read(store, c.key), c.readersDefault) << "absent";
    keys::Write(store, c.key, 0.35f);
    EXPECT_EQ(store.GetFloat(c.name, -1.0f), 0.35f) << "written as a float under its name";
    EXPECT_EQ(keys::Read(store, c.key), 0.35f);
    store.SetInt(c.name, 3);
    EXPECT_EQ(keys::Read(store, c.key), c.readersDefault) << "stored as an integer";
  }
}

}  // namespace
}  // namespace rv
