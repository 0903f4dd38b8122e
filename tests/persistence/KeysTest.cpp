// Every fixed key: its name, the kind it is stored as and the default its readers get.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "persistence/Keys.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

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
    {keys::kGles, "gles", 0},
    {keys::kFrameCap, "fpsCap", 60},
    {keys::kTiltDeadZone, "tiltDeadZone", 0},
    {keys::kHudScale, "hudScale", 100},
    {keys::kColourVision, "colourVision", 0},
    {keys::kSafeArea, "safeArea", 0},
};
const FloatCase kFloatKeys[] = {
    {keys::kAccel, "accel", 1.0f},
    {keys::kBrake, "brake", 1.0f},
    {keys::kSteerSensitivity, "kRule", 1.0f},
    {keys::kTiltPoseX, "tiltPoseX", 0.0f},
    {keys::kTiltPoseY, "tiltPoseY", -1.0f},
    {keys::kTiltPoseZ, "tiltPoseZ", 0.0f},
};

// The name, the default when absent, a round trip, and the default again when the value is stored
// as the other kind.
template <class Key, class T, class WriteOtherKind>
void ExpectKey(Store& store, const Key& key, const char* name, T readersDefault, T value,
               WriteOtherKind other) {
  SCOPED_TRACE(name);
  EXPECT_EQ(std::string(key.name), name);
  EXPECT_EQ(keys::DefaultOf(name), StoredValue(key.defaultValue)) << "not among the fixed keys";
  EXPECT_EQ(keys::Read(store, key), readersDefault) << "absent";
  keys::Write(store, key, value);
  EXPECT_EQ(keys::Read(store, key), value);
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

TEST(Keys, AValueTakesAKeysKindOnlyWhenNothingIsLost) {
  struct Case {
    StoredValue value;
    StoredValue kind;
    std::optional<StoredValue> taken;
  };
  const std::string text = "20000";
  const Case cases[] = {
      {20000.0f, 0, 20000},
      {-0.0f, 0, 0},
      {-2147483648.0f, 0, INT32_MIN},
      {20000.5f, 0, std::nullopt},
      {2147483648.0f, 0, std::nullopt},
      {1e10f, 0, std::nullopt},
      {std::numeric_limits<float>::infinity(), 0, std::nullopt},
      {std::numeric_limits<float>::quiet_NaN(), 0, std::nullopt},
      {text, 0, std::nullopt},
      {3, 1.0f, 3.0f},
      {16777216, 1.0f, 16777216.0f},
      {16777217, 1.0f, std::nullopt},
      {text, 1.0f, std::nullopt},
      {7, 0, 7},
      {text, text, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keys::Describe(c.value) + " as " + keys::KindName(c.kind));
    EXPECT_EQ(keys::AsKindOf(c.value, c.kind), c.taken);
  }
}

TEST(Keys, MendingKindsConvertsWhatLosesNothingAndNamesTheRestOnOneLine) {
  test::HeadlessGame game;
  Store& store = game.engine().store();
  store.SetFloat("money", 20000.0f);
  store.SetInt("accel", 1);
  store.SetFloat("Xp", 20000.5f);
  store.SetString("kpp", "two\nlines \"quoted\"");
  store.SetFloat("camera", 2.0f);
  store.SetFloat("NotAFixedKey", 2.0f);
  store.SetInt("KrohaTuningProbeg", 1000);
  store.SetInt("KrohaTuningColorBase", 5);
  test::LogCapture log;
  keys::MendKinds(store);
  Store file(game.dataDir());
  for (const Store* s : {&store, &file}) {
    EXPECT_EQ(s->Get("money"), StoredValue(20000));
    EXPECT_EQ(s->Get("accel"), StoredValue(1.0f));
    EXPECT_EQ(s->Get("camera"), StoredValue(2));
    EXPECT_EQ(s->Get("Xp"), StoredValue(20000.5f));
    EXPECT_EQ(s->Get("NotAFixedKey"), StoredValue(2.0f));
    EXPECT_EQ(s->Get("KrohaTuningProbeg"), StoredValue(1000.0f));
    EXPECT_EQ(s->Get("KrohaTuningColorBase"), StoredValue(5));
  }
  const std::vector<std::string> warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("\"KrohaTuningColorBase\" is the int 5, not a text"), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("\"Xp\" is the float 20000.5, not an int"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("\"kpp\" is the text \"two\\nlines \\\"quoted\\\"\", not an int"),
            std::string::npos)
      << warnings[2];
}

}  // namespace
}  // namespace rv
