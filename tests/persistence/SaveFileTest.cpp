// The save file: every key the game keeps goes out with its kind and comes back the same, and a
// file with any fault in it changes nothing and is named by its first fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/ColorRecord.h"
#include "persistence/ControlsRecord.h"
#include "persistence/Keys.h"
#include "persistence/PurchaseRecord.h"
#include "persistence/SaveFile.h"
#include "platform/store/Store.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

const SavedCars kCars{{"Kroha", "Sedan"}, {{"SmallCar", 3, 4}}};

// Every key the game keeps, each with a value of its own kind that is not its default.
void FillEveryKey(Store& s) {
  for (const keys::IntKey* key : keys::kIntKeys) s.SetInt(key->name, 1);
  for (const keys::FloatKey* key : keys::kFloatKeys) s.SetFloat(key->name, 0.7f);
  keys::Write(s, keys::kMoney, 123456);
  keys::Write(s, keys::kAdInterval, 90);
  keys::Write(s, keys::kFrameCap, 45);
  keys::Write(s, keys::kHudScale, 125);
  s.SetInt("Sedan", 1);
  PurchaseRecord record{{1, 0, 1}, 2, {1, 1}, 1};
  s.SetString("SmallCar", record.Encode());
  s.SetFloat(std::string("SmallCar") + keys::kMileageSuffix, 1234.567f);
  s.SetString(std::string("SmallCar") + keys::kColorBaseSuffix, ColorRecord{0.1f, 0.2f, 0.3f, 1.0f}.Encode());
  s.SetString(std::string("SmallCar") + keys::kColorSpecSuffix, ColorRecord{1.0f, 1.0f, 1.0f, 0.5f}.Encode());
  Bindings controls = Bindings::Defaults();
  controls.BindKey(Action::Accelerate, 0, Key::W);
  ControlsRecord::Write(s, controls);
}

// The store as name -> (kind, value), floats bit for bit.
std::map<std::string, StoredValue> Everything(const Store& s) {
  std::map<std::string, StoredValue> out;
  const nlohmann::json contents = s.Contents();
  for (const auto& item : contents.items()) out[item.key()] = *s.Get(item.key());
  return out;
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveFileTest : public ::testing::Test {
 protected:
  fs::path Folder(const char* name) const { return fs::path(temp_.path()) / name; }
  fs::path File() const { return fs::path(temp_.path()) / save_file::kFileName; }

  test::TempDir temp_;
  test::LogCapture log_;
};

TEST_F(SaveFileTest, ExportThenImportIntoAFreshFolderGivesTheSameStore) {
  Store original(Folder("here").string());
  FillEveryKey(original);
  std::string error;
  const int written = save_file::Export(original, kCars, File().string(), error);
  ASSERT_GT(written, 0) << error;
  EXPECT_EQ(static_cast<size_t>(written), original.Contents().size());

  // Readable: every key once, with its kind by name.
  const auto file = nlohmann::json::parse(ReadText(File()));
  EXPECT_EQ(file["game"], "roadvane");
  EXPECT_EQ(file["version"], save_file::kVersion);
  EXPECT_EQ(file["keys"]["money"], (nlohmann::json{{"kind", "int"}, {"value", 123456}}));
  EXPECT_EQ(file["keys"]["SmallCarProbeg"]["kind"], "float");
  EXPECT_EQ(file["keys"]["SmallCar"]["kind"], "text");

  {
    Store fresh(Folder("there").string());
    ASSERT_EQ(save_file::Import(fresh, kCars, File().string(), error), written) << error;
  }
  Store reopened(Folder("there").string());
  EXPECT_EQ(Everything(reopened), Everything(original));
  EXPECT_TRUE(log_.At(log::Level::Warning).empty());
}

TEST_F(SaveFileTest, ImportReplacesTheWholeStoreAfterBackingItUp) {
  Store source(Folder("source").string());
  keys::Write(source, keys::kMoney, 500);
  std::string error;
  ASSERT_EQ(save_file::Export(source, kCars, File().string(), error), 1) << error;

  Store target(Folder("target").string());
  keys::Write(target, keys::kMoney, 9);
  keys::Write(target, keys::kXp, 300);
  ASSERT_EQ(save_file::Import(target, kCars, File().string(), error), 1) << error;
  EXPECT_EQ(Everything(target), (std::map<std::string, StoredValue>{{"money", 500}}));
  EXPECT_TRUE(fs::exists(Folder("target") / "backups" / "store-1.sqlite3"));
}

TEST_F(SaveFileTest, AFileWithAnyFaultChangesNothingAndItsFirstFaultIsNamed) {
  const std::string good =
      R"({"game": "roadvane", "version": 1, "keys": {"money": {"kind": "int", "value": 5}}})";
  auto withKey = [](const std::string& name, const std::string& entry) {
    return R"({"game": "roadvane", "version": 1, "keys": {"money": {"kind": "int", "value": 5}, ")" + name +
           "\": " + entry + "}}";
  };
  struct Case {
    const char* what;
    std::string text;  // the file; none at all when "-"
    std::string named;
  };
  const Case cases[] = {
      {"no file", "-", "cannot be read"},
      {"truncated", good.substr(0, good.size() / 2), "not whole JSON"},
      {"empty", "", "not whole JSON"},
      {"larger than 1 MB", good + std::string(save_file::kMaxBytes, ' '), "larger than 1 MB"},
      {"not a save", "[1, 2]", "not a Roadvane save"},
      {"another game's", R"({"game": "other", "version": 1, "keys": {}})", "not a Roadvane save"},
      {"another version", R"({"game": "roadvane", "version": 2, "keys": {}})", "version 2"},
      {"no version", R"({"game": "roadvane", "keys": {}})", "version null"},
      {"a member no save has", R"({"game": "roadvane", "version": 1, "keys": {}, "cheat": 1})", "\"cheat\""},
      {"keys not an object", R"({"game": "roadvane", "version": 1, "keys": []})", "\"keys\""},
      {"an unknown key", withKey("moneyy", R"({"kind": "int", "value": 1})"), "\"moneyy\" is none"},
      {"the wrong kind", withKey("Xp", R"({"kind": "float", "value": 2.5})"), "\"Xp\" is a float here"},
      {"a value not of its kind", withKey("Xp", R"({"kind": "int", "value": "many"})"),
       "which is not an int"},
      {"an int beyond 32 bits", withKey("Xp", R"({"kind": "int", "value": 99999999999})"), "not an int"},
      {"no such kind", withKey("Xp", R"({"kind": "bool", "value": true})"), "the kind bool"},
      {"an entry that is no entry", withKey("Xp", "3"), "\"Xp\" is not {"},
      {"out of range", withKey("graphic", R"({"kind": "int", "value": 7})"), "7 is outside 0..4"},
      {"negative money",
       R"({"game": "roadvane", "version": 1, "keys": {"money": {"kind": "int", "value": -1}}})",
       "-1 is outside"},
      {"a float out of range", withKey("accel", R"({"kind": "float", "value": 2.0})"), "outside 0.3..1"},
      {"a car that is not there", withKey("select", R"({"kind": "int", "value": 2})"), "2 is outside 0..1"},
      {"a purchase record that does not parse",
       withKey("SmallCar", R"({"kind": "text", "value": "{broken"})"),
       "\"SmallCar\": it is not a JSON object"},
      {"a purchase record fitting an unbought set",
       withKey(
           "SmallCar",
           R"({"kind": "text", "value": "{\"kuplenoWheel\":[1,0],\"memIndexWheel\":1,\"kuplenoStage\":[1],\"MemIndexStage\":0}"})"),
       "\"memIndexWheel\" is not a bought option"},
      {"a purchase record with more options than the car",
       withKey(
           "SmallCar",
           R"({"kind": "text", "value": "{\"kuplenoWheel\":[1,0,0,0],\"memIndexWheel\":0,\"kuplenoStage\":[1],\"MemIndexStage\":0}"})"),
       "lists 4 options of the car's 3"},
      {"a colour out of range",
       withKey("SmallCarColorBase", R"({"kind": "text", "value": "{\"r\":1.5,\"g\":0,\"b\":0,\"a\":1}"})"),
       "its \"r\" is not a number from 0 to 1"},
      {"a colour without a channel",
       withKey("SmallCarColorSpec", R"({"kind": "text", "value": "{\"r\":1,\"g\":0,\"b\":0}"})"),
       "lacks one"},
      {"a negative mileage", withKey("SmallCarProbeg", R"({"kind": "float", "value": -3})"), "outside 0"},
      {"a controls record with a key of none",
       withKey(
           "controls",
           R"({"kind": "text", "value": "{\"version\":1,\"actions\":{\"brake\":{\"keys\":[\"nokey\"]}}}"})"),
       "\"brake\" \"keys\" holds \"nokey\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Folder("store"));
    fs::remove(File());
    Store store(Folder("store").string());
    keys::Write(store, keys::kMoney, 77);
    keys::Write(store, keys::kAccel, 0.5f);
    const auto before = Everything(store);
    if (c.text != "-") WriteText(File(), c.text);
    std::string error;
    EXPECT_EQ(save_file::Import(store, kCars, File().string(), error), -1);
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.rfind(File().string() + ": ", 0), 0u) << error;
    EXPECT_EQ(Everything(store), before);
    EXPECT_EQ(Everything(Store(Folder("store").string())), before);
  }
}

TEST_F(SaveFileTest, ExportLeavesOutWhatImportWouldRefuseAndSaysSo) {
  Store store(Folder("store").string());
  keys::Write(store, keys::kMoney, 40);
  keys::Write(store, keys::kGraphic, 9);        // beyond the quality levels
  store.SetString("left-over", "from a test");  // a key the game does not keep
  std::string error;
  ASSERT_EQ(save_file::Export(store, kCars, File().string(), error), 1) << error;
  const auto warnings = log_.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"graphic\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("\"left-over\""), std::string::npos) << warnings[1];
  Store fresh(Folder("fresh").string());
  EXPECT_EQ(save_file::Import(fresh, kCars, File().string(), error), 1) << error;
}

TEST_F(SaveFileTest, AFileThatCannotBeWrittenIsSaidAndLeavesNoHalfFile) {
  Store store(Folder("store").string());
  keys::Write(store, keys::kMoney, 40);
  std::string error;
  const fs::path inMissingFolder = Folder("nowhere") / "save.json";
  EXPECT_EQ(save_file::Export(store, kCars, inMissingFolder.string(), error), -1);
  EXPECT_NE(error.find(inMissingFolder.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(Folder("nowhere")));
}

}  // namespace
}  // namespace rv
