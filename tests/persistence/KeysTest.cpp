// Every fixed key: its name, the kind it is stored as and the default its readers get.
#include <gtest/gtest.h>

#include <string>

#include "persistence/Keys.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// The key is held by reference, so a row reads the real key object and not a copy of it.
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

// Names are spelled out again as text, because a renamed key would no longer find the values
// players have already saved. The defaults other than 0 are the ones to watch: ESP has 2, and
// sound, mode, kpp, camera and Rgon have 1.
const IntCase kIntKeys[] = {
    {keys::kSelect, "select", 0},
    {keys::kMoney, "money", 0},
    {keys::kXp, "Xp", 0},
    {keys::kBonusCar, "BonusCar", 0},
    {keys::kGraphic, "graphic", 0},
    {keys::kShadow, "shadow", 0},
    {keys::kShaft, "shaft", 0},
    {keys::kSkid, "skid", 0},
    {keys::kSmoke, "smoke", 0},
    {keys::kSound, "sound", 1},
    {keys::kLanguage, "language", 0},
    {keys::kMode, "mode", 1},
    {keys::kGearbox, "kpp", 1},
    {keys::kESP, "ESP", 2},
    {keys::kTrafficDensity, "traff", 0},
    {keys::kUserAgreement, "USERAGREEMENT", 0},
    {keys::kCamera, "camera", 1},
    {keys::kTiltSteering, "acc", 0},
    {keys::kTurnSignals, "povorotniki", 0},
    {keys::kHandbrakeButton, "Rucka", 0},
    {keys::kTurns, "turns", 0},
    {keys::kCameraSway, "Acam", 0},
    {keys::kAccelTimer, "Rgon", 1},
};
const FloatCase kFloatKeys[] = {
    {keys::kAccel, "accel", 1.0f},
    {keys::kBrake, "brake", 1.0f},
    {keys::kSteerSensitivity, "kRule", 1.0f},
};

// The name, the default when absent, a round trip, and the default again when the value is stored
// as the other kind.
template <class Key, class T, class WriteOtherKind>
void ExpectKey(Store& store, const Key& key, const char* name, T readersDefault, T value,
               WriteOtherKind other) {
  // The trace puts the key's name into each failure; the checks are shared, so their own position
  // would not tell which key failed.
  SCOPED_TRACE(name);
  EXPECT_EQ(std::string(key.name), name);
  EXPECT_EQ(keys::Read(store, key), readersDefault) << "absent";
  keys::Write(store, key, value);
  EXPECT_EQ(keys::Read(store, key), value);
  // This overwrites the value under the same name. A float 7 must not come back as the integer 7:
  // a value of the wrong kind counts as absent.
  other(name);
  EXPECT_EQ(keys::Read(store, key), readersDefault) << "stored as the other kind";
}

TEST(Keys, EachHasItsNameKindAndReadersDefault) {
  test::HeadlessGame game;
  Store& store = game.engine().store();
  // 7 differs from all the integer defaults, as 0.35 does from the float default of 1; otherwise a
  // write that did nothing would look like a successful one.
  for (const auto& c : kIntKeys)
    ExpectKey(store, c.key, c.name, c.readersDefault, 7,
              [&store](const char* n) { store.SetFloat(n, 7.0f); });
  for (const auto& c : kFloatKeys)
    ExpectKey(store, c.key, c.name, c.readersDefault, 0.35f, [&store](const char* n) { store.SetInt(n, 3); });
}

}  // namespace
}  // namespace rv
