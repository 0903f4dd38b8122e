// The info tab's save buttons on the real garage scene, pressed through the pointer: the save goes
// to the file in the data folder and comes back from it, and a file that will not do changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "garage/GarageFixture.h"
#include "persistence/Keys.h"
#include "persistence/SaveFile.h"
#include "platform/gui/Text.h"
#include "tabs/GarageTabs.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using test::GarageFixture;

// In English, the agreement accepted.
void Agreed(Store& s) {
  keys::Write(s, keys::kUserAgreement, keys::kAgreementAccepted);
  keys::Write(s, keys::kLanguage, keys::kEnglish);
}

fs::path SaveFileOf(const GarageFixture& f) { return fs::path(f.game.dataDir()) / save_file::kFileName; }

TEST(InfoTabSave, TheSaveGoesToTheDataFolderAndComesBackIntoTheGarage) {
  GarageFixture f([](Store& s) {
    Agreed(s);
    keys::Write(s, keys::kMoney, 4321);
  });
  ASSERT_TRUE(f.Press("TabInfo"));
  ASSERT_TRUE(f.Press("Export"));
  ASSERT_TRUE(fs::exists(SaveFileOf(f)));
  EXPECT_EQ(f.garage->tabs().info.ui.SaveResult->text, std::string("saved: ") + save_file::kFileName);

  keys::Write(f.store(), keys::kMoney, 1);
  ASSERT_TRUE(f.Press("Import"));
  EXPECT_EQ(keys::Read(f.store(), keys::kMoney), 4321);
  // The garage starts over from the loaded store.
  const Garage* garage = f.scene().FindObjectOfType<Garage>();
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->money, 4321);
}

TEST(InfoTabSave, AFileThatWillNotDoChangesNothingAndTheTabSaysWhy) {
  GarageFixture f([](Store& s) {
    Agreed(s);
    keys::Write(s, keys::kMoney, 50);
  });
  std::ofstream(SaveFileOf(f))
      << R"({"game": "roadvane", "version": 1, "keys": {"money": {"kind": "int", "value": -5}}})";
  ASSERT_TRUE(f.Press("TabInfo"));
  ASSERT_TRUE(f.Press("Import"));
  EXPECT_EQ(keys::Read(f.store(), keys::kMoney), 50);
  EXPECT_EQ(f.garage->money, 50);
  const std::string said = f.garage->tabs().info.ui.SaveResult->text;
  EXPECT_NE(said.find("not loaded"), std::string::npos) << said;
  EXPECT_NE(said.find("\"money\""), std::string::npos) << said;
}

}  // namespace
}  // namespace rv
