// The player's save through the program, after a whole journey (a level run, a paint bought, a bonus
// run): written out and read into a fresh data folder it gives the same store, and a store damaged
// afterwards comes back from the backup made as the last run began, with the progress before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Child.h"
#include "platform/store/Store.h"
#include "support/HeadlessGame.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

// Every key with its value in the kind it was saved as.
std::map<std::string, StoredValue> Everything(const std::string& dataDir) {
  const Store store(dataDir);
  std::map<std::string, StoredValue> out;
  const nlohmann::json contents = store.Contents();
  for (const auto& item : contents.items()) out[item.key()] = *store.Get(item.key());
  return out;
}

class SaveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(RoadvaneBinary().empty()) << "ROADVANE_BINARY is not set";
    const ChildResult r =
        RunChild({RoadvaneBinary(), "--headless", "--drive", "journey", "--data-dir", played_.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    journey_ = nlohmann::json::parse(r.lastOutLine(), nullptr, false);
    ASSERT_TRUE(journey_.is_object()) << r.lastOutLine();
    ASSERT_EQ(journey_["scenes"],
              nlohmann::json({"start", "garage", "summer1", "garage", "bonus", "garage"}));
  }
  ChildResult Roadvane(const std::vector<std::string>& args) {
    std::vector<std::string> argv{RoadvaneBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(argv);
  }

  TempDir played_;
  TempDir other_;
  nlohmann::json journey_;
};

TEST_F(SaveCommand, ExportThenImportOnAFreshDataFolderGivesTheSameStore) {
  const std::string file = (fs::path(other_.path()) / "save.json").string();
  const ChildResult out = Roadvane({"--data-dir", played_.path(), "--export-save", file});
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_EQ(out.err, "");  // nothing left out
  const std::string fresh = (fs::path(other_.path()) / "fresh").string();
  const ChildResult in = Roadvane({"--data-dir", fresh, "--import-save", file});
  ASSERT_EQ(in.exitCode, 0) << in.err;
  const auto played = Everything(played_.path());
  EXPECT_GT(played.size(), 20u);
  EXPECT_EQ(Everything(fresh), played);
}

TEST_F(SaveCommand, ADamagedStoreComesBackFromTheBackupWithTheProgressOfTheLastRunBeforeIt) {
  // What the store held when the bonus run began: everything up to the garage visit before it.
  nlohmann::json expected = nlohmann::json::object();
  for (int leg = 0; leg < 4; ++leg) {
    for (const auto& [key, value] : journey_["legs"][leg]["changed"].items()) expected[key] = value;
    for (const auto& key : journey_["legs"][leg]["removed"]) expected.erase(key.get<std::string>());
  }
  ASSERT_TRUE(expected.contains("money"));
  const fs::path store = fs::path(played_.path()) / "store.sqlite3";
  std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');

  const ChildResult r = Roadvane({"--data-dir", played_.path(), "--headless", "--frames", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  size_t restored = 0;
  for (const std::string& line : r.errLines())
    restored += line.find("restored the backup") != std::string::npos;
  EXPECT_EQ(restored, 1u) << r.err;
  const nlohmann::json contents = Store(played_.path()).Contents();
  for (const auto& [key, value] : expected.items())
    EXPECT_EQ(contents.value(key, nlohmann::json()), value) << key;
  EXPECT_NE(contents["money"], journey_["legs"][4]["changed"]["money"]);  // not the bonus run's
}

}  // namespace
}  // namespace rv::test
