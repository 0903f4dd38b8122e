// The controls record: a player's bindings come back as they were saved; a damaged record gives the
// defaults for what cannot be read, in one warning, keeps everything else, and is left in the store.
#include <gtest/gtest.h>

#include "persistence/ControlsRecord.h"
#include "persistence/Keys.h"
#include "platform/store/Store.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

// Rebinds as a player would: accelerate on "w" beside the arrow, the handbrake on the pad's X and
// the brake on the right stick pulled back past a third of its travel.
Bindings Rebound() {
  Bindings b = Bindings::Defaults();
  EXPECT_FALSE(b.BindKey(Action::Accelerate, 1, Key::W));
  EXPECT_FALSE(b.BindPad(Action::Handbrake, *PadControlFromName("x")));
  PadControl stick = *PadControlFromName("righty+");
  stick.threshold = 0.33f;
  EXPECT_FALSE(b.BindPad(Action::Brake, stick));
  return b;
}

TEST(ControlsRecord, BindingsComeBackAsTheyWereSaved) {
  test::LogCapture log;
  const Bindings b = Rebound();
  const std::string text = ControlsRecord::Encode(b);
  EXPECT_TRUE(ControlsRecord::Decode(text) == b) << text;
  EXPECT_EQ(ControlsRecord::Fault(text), "");
  EXPECT_EQ(log.count(), 0u);
  EXPECT_NE(text.find(R"("version":1)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("accelerate":{"keys":["up","w"],"pad":"righttrigger+","threshold":0.3})"),
            std::string::npos)
      << text;
}

// Sound parts the damaged records below carry beside their damage: brake on "s", shift up on the
// pad's B.
constexpr const char* kSoundParts = R"("brake":{"keys":["s"]},"shift up":{"keys":["z"],"pad":"b"})";

std::string WithActions(const std::string& damaged) {
  return std::string(R"({"version":1,"actions":{)") + damaged + "," + kSoundParts + "}}";
}

TEST(ControlsRecord, ADamagedRecordGivesDefaultsForWhatCannotBeReadAndKeepsTheRest) {
  const struct {
    const char* what;
    std::string text;
    bool keepsSoundParts;
  } cases[] = {
      {"broken JSON", R"({"version":1,"actions":{"brake":{"keys":["s"]})", false},
      {"not an object", "[1,2,3]", false},
      {"a newer game's record", R"({"version":2,"actions":{)" + std::string(kSoundParts) + "}}", false},
      {"no version", R"({"actions":{)" + std::string(kSoundParts) + "}}", false},
      {"actions of the wrong kind", R"({"version":1,"actions":[]})", false},
      {"keys of the wrong kind", WithActions(R"("accelerate":{"keys":"w"})"), true},
      {"too many keys", WithActions(R"("accelerate":{"keys":["w","up","i"]})"), true},
      {"an unknown key name", WithActions(R"("accelerate":{"keys":["hyperspace"]})"), true},
      {"an unknown pad control", WithActions(R"("accelerate":{"keys":["w"],"pad":"trigger"})"), true},
      {"a threshold out of range", WithActions(R"("accelerate":{"pad":"righttrigger+","threshold":1.5})"),
       true},
      {"a threshold on a button", WithActions(R"("accelerate":{"pad":"a","threshold":0.5})"), true},
      {"an action bound to nothing", WithActions(R"("accelerate":{"keys":[]})"), true},
      {"an entry that is no object", WithActions(R"("accelerate":7)"), true},
      {"an unknown action", WithActions(R"("jump":{"keys":["j"]})"), true},
  };
  for (const auto& c : cases) {
    test::LogCapture log;
    const Bindings b = ControlsRecord::Decode(c.text);
    EXPECT_EQ(log.At(log::Level::Warning).size(), 1u) << c.what;
    EXPECT_EQ(log.count(), 1u) << c.what;
    EXPECT_NE(ControlsRecord::Fault(c.text), "") << c.what;
    const Bindings defaults = Bindings::Defaults();
    EXPECT_EQ(b[Action::Accelerate].keys, defaults[Action::Accelerate].keys) << c.what;
    EXPECT_TRUE(b[Action::Accelerate].pad.SameControl(defaults[Action::Accelerate].pad)) << c.what;
    EXPECT_EQ(b[Action::Brake].keys[0], c.keepsSoundParts ? Key::S : Key::Down) << c.what;
    EXPECT_EQ(PadControlName(b[Action::ShiftUp].pad), c.keepsSoundParts ? "b" : "rightshoulder") << c.what;
    EXPECT_EQ(b[Action::Handbrake].keys[0], Key::Space) << c.what << ": left out, so its defaults";
  }
}

TEST(ControlsRecord, ADamagedStoredRecordIsReadButNotOverwritten) {
  test::HeadlessGame game;
  Store& store = game.engine().store();
  const std::string damaged = WithActions(R"("accelerate":{"keys":"w"})");
  store.SetString(keys::kControls, damaged);
  test::LogCapture log;
  const Bindings b = ControlsRecord::Read(store);
  EXPECT_EQ(b[Action::Brake].keys[0], Key::S);
  EXPECT_EQ(store.GetString(keys::kControls), damaged);
  EXPECT_EQ(log.count(), 1u);
  // Nothing stored: the defaults, and nothing said.
  store.DeleteKey(keys::kControls);
  EXPECT_TRUE(ControlsRecord::Read(store) == Bindings::Defaults());
  EXPECT_EQ(log.count(), 1u);
  ControlsRecord::Write(store, Rebound());
  EXPECT_TRUE(ControlsRecord::Read(store) == Rebound());
}

}  // namespace
}  // namespace rv
