#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test and the log lines the store wrote.
class StoreTest : public ::testing::Test {
 protected:
  // With an empty dir_, File() would be a relative path and the tests would write into the working
  // directory, so each test stops here first.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  // The store closes when the returned pointer dies. In a line such as Open()->SetInt("money",
  // 500) that is the end of the statement, so the file is free for the next step.
  std::unique_ptr<Store> Open() { return std::make_unique<Store>(dir_.string()); }
  fs::path File() const { return dir_ / "store.sqlite3"; }
  std::vector<std::string> Errors() const { return Said(log::Level::Error); }
  std::vector<std::string> Said(log::Level level) const { return log_.At(level); }
  // Files in the folder whose names start with `prefix`.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> out;
    // rfind with position 0 can match only at the very start of the name, which makes it a test
    // for the prefix.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
  }

  // Must stay above dir_, which is initialised from it; members are built in the order they are
  // declared.
  test::TempDir temp_;
  fs::path dir_{temp_.path()};
  test::LogCapture log_;
};

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the store file behind the store's back, as another program (or a bug) would.
void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // error is still null when the SQL succeeded, and sqlite3_free does nothing with null.
  sqlite3_free(error);
  sqlite3_close(db);
}

// None of the cases that use these defaults writes the same values, so a default that comes back
// always means the read was refused.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const std::string kTextDefault = "default";

TEST_F(StoreTest, ReadsGiveTheWrittenKindOrTheDefaultBeforeAndAfterReopening) {
  struct Case {
    const char* key;
    std::function<void(Store&)> write;
    int asInt;
    float asFloat;
    std::string asText;
  };
  // Each key is read through all three getters, and only the one for its last written kind may
  // give a value; nothing is converted. After SetInt 3 and SetString "3" the text is "3" and the
  // int is the default again. Writing 0 or an empty text still counts as having the key.
  const Case cases[] = {
      {"absent", [](Store&) {}, kIntDefault, kFloatDefault, kTextDefault},
      {"int", [](Store& s) { s.SetInt("int", 42); }, 42, kFloatDefault, kTextDefault},
      {"negative", [](Store& s) { s.SetInt("negative", INT32_MIN); }, INT32_MIN, kFloatDefault, kTextDefault},
      {"float", [](Store& s) { s.SetFloat("float", 0.25f); }, kIntDefault, 0.25f, kTextDefault},
      {"text", [](Store& s) { s.SetString("text", "{\"r\":1}"); }, kIntDefault, kFloatDefault, "{\"r\":1}"},
      {"empty text", [](Store& s) { s.SetString("empty text", ""); }, kIntDefault, kFloatDefault, ""},
      {"int then text", [](Store& s) { s.SetInt("int then text", 3), s.SetString("int then text", "3"); },
       kIntDefault, kFloatDefault, "3"},
      {"text then float",
       [](Store& s) { s.SetString("text then float", "x"), s.SetFloat("text then float", 2.0f); },
       kIntDefault, 2.0f, kTextDefault},
      {"float then int", [](Store& s) { s.SetFloat("float then int", 1.5f), s.SetInt("float then int", 0); },
       0, kFloatDefault, kTextDefault},
      // Keys are outside input: quotes and SQL in them are just bytes of the key.
      {"x'); DROP TABLE kv; --", [](Store& s) { s.SetInt("x'); DROP TABLE kv; --", 5); }, 5, kFloatDefault,
       kTextDefault},
      {"ключ", [](Store& s) { s.SetString("ключ", "значение"); }, kIntDefault, kFloatDefault, "значение"},
  };
  auto check = [&](const Store& store, const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + ", " + when);
      EXPECT_EQ(store.GetInt(c.key, kIntDefault), c.asInt);
      EXPECT_EQ(store.GetFloat(c.key, kFloatDefault), c.asFloat);
      EXPECT_EQ(store.GetString(c.key, kTextDefault), c.asText);
      EXPECT_EQ(store.HasKey(c.key), std::string(c.key) != "absent");
    }
  };
  {
    // The scope closes this store before the second check, which therefore sees only the file.
    auto store = Open();
    EXPECT_EQ(store->path(), File().string());
    for (const Case& c : cases) c.write(*store);
    check(*store, "as written");
  }
  check(*Open(), "after reopening");
  // Asking for another kind or for an absent key is an ordinary miss and logs nothing.
  EXPECT_EQ(log_.count(), 0u);
}

TEST_F(StoreTest, FloatsComeBackBitForBit) {
  // These include the signed zero, the smallest subnormal, the infinities and the float right
  // after 1, where losing the last bit would show.
  const float values[] = {0.1f,         -0.0f,    1.0f / 3.0f, 16777215.0f,
                          123456.789f,  FLT_MIN,  FLT_MAX,     -FLT_MAX,
                          FLT_TRUE_MIN, INFINITY, -INFINITY,   std::nextafter(1.0f, 2.0f)};
  {
    auto store = Open();
    for (size_t i = 0; i < std::size(values); ++i) store->SetFloat("f" + std::to_string(i), values[i]);
  }
  auto store = Open();
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    // The default of 99 is not among the values, so a lost key cannot look like a match.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<uint32_t>(values[i]));
  }
}

TEST_F(StoreTest, ANotANumberIsRefusedAndTheOldValueKept) {
  {
    auto store = Open();
    store->SetFloat("accel", 0.75f);
    store->SetFloat("accel", NAN);
    EXPECT_EQ(store->GetFloat("accel", 1.0f), 0.75f);
  }
  EXPECT_EQ(Open()->GetFloat("accel", 1.0f), 0.75f);
  // One warning for the refused write and none from the reads or the reopening, which shows that
  // no bad row was stored.
  ASSERT_EQ(Said(log::Level::Warning).size(), 1u);
  EXPECT_NE(Said(log::Level::Warning)[0].find("\"accel\""), std::string::npos);
}

TEST_F(StoreTest, DeletionsReachTheFile) {
  {
    auto store = Open();
    store->SetInt("money", 100);
    store->SetInt("Xp", 5);
    store->DeleteKey("money");
    // Deletions must show at once in the open store as well as in the file, which the next scope
    // opens afresh.
    EXPECT_FALSE(store->HasKey("money"));
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("money", -1), -1);
    EXPECT_EQ(store->GetInt("Xp", -1), 5);
    store->SetString("car", "x");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Xp"));
    store->SetInt("language", 2);  // the store goes on after a delete-all
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("Xp"));
  EXPECT_FALSE(store->HasKey("car"));
  EXPECT_EQ(store->GetInt("language", 0), 2);
}

TEST_F(StoreTest, ARowWhoseValueDoesNotMatchItsKindReadsAsTheDefault) {
  Open()->SetInt("good", 1);
  // The second column is the kind: 0 for an int, 1 for a float, 2 for a text. Each row breaks the
  // match in its own way, such as 1099511627776, which is 2 to the 40th and too big for 32 bits.
  // The rows go in after the store that made the table has closed.
  Exec(File(),
       "INSERT INTO kv VALUES('int as text', 0, 'abc'), ('int as real', 0, 1.5), ('int too big', 0, "
       "1099511627776),"
       "('float as int', 1, 3), ('float as text', 1, '0.5'), ('float beyond range', 1, 1e300),"
       "('text as blob', 2, x'00ff'), ('text as int', 2, 7), ('unknown kind', 9, 1), ('null value', 0, NULL),"
       "('kind as text', 'zero', 1)");
  auto store = Open();
  EXPECT_EQ(store->GetInt("good", 0), 1);
  // Taken before any bad key is read, so the 11 warnings, one for each bad row, come from opening
  // the file.
  const auto warnings = Said(log::Level::Warning);
  EXPECT_EQ(warnings.size(), 11u);
  for (const char* key :
       {"int as text", "int as real", "int too big", "float as int", "float as text", "float beyond range",
        "text as blob", "text as int", "unknown kind", "null value", "kind as text"}) {
    SCOPED_TRACE(key);
    // Said once, naming the key.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&key](const std::string& w) {
                              return w.find("\"" + std::string(key) + "\"") != std::string::npos;
                            }),
              1);
    // An unreadable row still counts as present, although all three getters give the default.
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_EQ(store->GetInt(key, kIntDefault), kIntDefault);
    EXPECT_EQ(store->GetFloat(key, kFloatDefault), kFloatDefault);
    EXPECT_EQ(store->GetString(key, kTextDefault), kTextDefault);
  }
  // Writing a key again makes it readable.
  store->SetInt("int as text", 8);
  // The first store is still open here, so the new value must have reached the file when it was
  // set and not only on closing.
  EXPECT_EQ(Open()->GetInt("int as text", 0), 8);
}

TEST_F(StoreTest, ContentsListEveryReadableKeyWithItsValue) {
  {
    auto store = Open();
    store->SetInt("money", 25);
    store->SetFloat("kRule", 1.5f);
    store->SetString("Sedan", "[1,0,0]");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  Exec(File(), "INSERT INTO kv VALUES('int as text', 0, 'abc')");
  const nlohmann::json contents = Open()->Contents();
  // The deleted key and the row whose value does not match its kind are both left out.
  EXPECT_EQ(contents, nlohmann::json({{"money", 25}, {"kRule", 1.5f}, {"Sedan", "[1,0,0]"}}));
}

// Each way a file can be unusable, made from a folder that holds a store with one key.
TEST_F(StoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a') + "garbage"); }},
      {"not a database, with a log beside it",
       [](const fs::path& f) {
         WriteBytes(f, "this is not SQLite at all, just some text the size of a header...........");
         WriteBytes(f.string() + "-wal", "stale log");
       }},
      {"a table kv of another shape",
       [](const fs::path& f) { Exec(f, "DROP TABLE kv; CREATE TABLE kv(a INTEGER, b TEXT)"); }},
      {"a value column that would change the values",
       [](const fs::path& f) {
         // SQLite turns integers into floating point in a REAL column: an int 7 would come back as
         // 7.0 and no longer match its kind.
         Exec(f, "DROP TABLE kv; CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value REAL)");
       }},
      {"a key that is not unique",
       [](const fs::path& f) { Exec(f, "DROP TABLE kv; CREATE TABLE kv(key TEXT, kind INTEGER, value)"); }},
      {"a column the store does not fill",
       [](const fs::path& f) {
         // The extra column has no default and refuses null, so an insert that fills only key,
         // kind and value would fail.
         Exec(f, "DROP TABLE kv; CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value, owner NOT NULL)");
       }},
      {"a view named kv",
       [](const fs::path& f) {
         Exec(f, "CREATE TABLE t(key, kind, value); DROP TABLE kv; CREATE VIEW kv AS SELECT * FROM t");
       }},
      {"another program's tables and no kv",
       [](const fs::path& f) { Exec(f, "CREATE TABLE scores(x); DROP TABLE kv"); }},
      {"a damaged page",
       [](const fs::path& f) {
         // Each hex text is 1000 characters, so a hundred rows spread the table over many pages.
         Exec(f,
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
              "INSERT INTO kv SELECT 'pad' || i, 2, hex(randomblob(500)) FROM n");
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 5 * 4096u);
         // Equal lengths are swapped, so the file keeps its size and its header page. Only a check
         // that goes past the header can find this damage.
         bytes.replace(4096, 4096, 4096, '\xff');  // the table's root page, after the header page
         WriteBytes(f, bytes);
       }},
      {"a folder where the file should be",
       [](const fs::path& f) {
         // The file has to go first, because create_directory does not replace a file.
         fs::remove(f);
         fs::create_directory(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh folder, files moved aside in an earlier case would be counted in this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.Clear();
    Open()->SetInt("money", 500);
    c.damage(File());
    const fs::path log = File().string() + "-wal";
    // Read before the store opens again, since opening moves these files. No value here means
    // there was no log to follow the file.
    const std::optional<std::string> logBytes =
        fs::exists(log) ? std::optional(ReadBytes(log)) : std::nullopt;
    // Empty stands for the case with a folder in the file's place, where there are no bytes to
    // compare.
    const std::string damagedBytes = fs::is_regular_file(File()) ? ReadBytes(File()) : "";

    {
      auto store = Open();
      EXPECT_EQ(store->path(), File().string());
      EXPECT_FALSE(store->HasKey("money"));
      store->SetInt("money", 7);
    }
    EXPECT_EQ(Open()->GetInt("money", 0), 7);

    auto aside = FilesStartingWith("store.sqlite3.damaged-");
    // The -wal and -shm companions share the prefix, and only main files are to be counted.
    std::erase_if(aside, [](const fs::path& p) {
      return p.string().ends_with("-wal") || p.string().ends_with("-shm");
    });
    ASSERT_EQ(aside.size(), 1u);
    if (!damagedBytes.empty()) {
      EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
    }
    // The damaged file's log goes with it and is not applied to the fresh store.
    if (logBytes) {
      EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), *logBytes);
    }
    // The stores are closed by now and SQLite has removed the fresh store's own log, so a file
    // here would be the stale one.
    EXPECT_FALSE(fs::exists(log));
    // The second opening finds the fresh file sound and adds no error.
    ASSERT_EQ(Errors().size(), 1u);
    // The space matters: the new name begins with the old path too, but goes on with ".damaged-".
    // Only the original path can be followed by a space.
    EXPECT_NE(Errors()[0].find(File().string() + " "), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(aside[0].string()), std::string::npos) << Errors()[0];
  }
}

// The money saved in the n-th newest backup, read behind the store's back; -1 when there is none.
int BackedUpMoney(const fs::path& dir, int n) {
  const fs::path copy = dir / "backups" / ("store-" + std::to_string(n) + ".sqlite3");
  if (!fs::exists(copy)) return -1;
  sqlite3* db = nullptr;
  int money = -1;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'money'", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) money = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return money;
}

TEST_F(StoreTest, BackupsKeepTheNewestThreeCopiesOfTheFileAsItWas) {
  auto store = Open();
  for (int money = 1; money <= 4; ++money) {
    store->SetInt("money", money);
    EXPECT_TRUE(store->BackUp());
  }
  store->SetInt("money", 5);  // after the last copy: not in any
  EXPECT_EQ(BackedUpMoney(dir_, 1), 4);
  EXPECT_EQ(BackedUpMoney(dir_, 2), 3);
  EXPECT_EQ(BackedUpMoney(dir_, 3), 2);
  EXPECT_EQ(BackedUpMoney(dir_, 4), -1);
  // Each copy is one file of its own, with no log beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_ / "backups")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"store-1.sqlite3", "store-2.sqlite3", "store-3.sqlite3"}));
  EXPECT_TRUE(log_.At(log::Level::Warning).empty());
}

TEST_F(StoreTest, NoBackupIsMadeInsideAGroupOrOfAStoreInMemory) {
  auto store = Open();
  store->SetInt("money", 1);
  store->Transaction([&] {
    store->SetInt("money", 2);
    EXPECT_FALSE(store->BackUp());
  });
  EXPECT_EQ(BackedUpMoney(dir_, 1), -1);
  WriteBytes(dir_ / "file", "");
  Store inMemory((dir_ / "file" / "roadvane").string());
  EXPECT_FALSE(inMemory.BackUp());
}

TEST_F(StoreTest, ABackupFolderThatCannotBeWrittenLeavesTheStoreWorkingWithOneWarning) {
  auto store = Open();
  WriteBytes(dir_ / "backups", "a file where the folder belongs");
  store->SetInt("money", 3);
  EXPECT_FALSE(store->BackUp());
  store->SetInt("money", 4);
  EXPECT_EQ(Open()->GetInt("money", 0), 4);
  ASSERT_EQ(log_.At(log::Level::Warning).size(), 1u);
  EXPECT_NE(log_.At(log::Level::Warning)[0].find((dir_ / "backups").string()), std::string::npos);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StoreTest, ADamagedFileIsReplacedByTheNewestBackupThatPassesTheChecks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& backups)> harm;  // done to the backups before the damage
    int money;                                          // what the store then holds; 0: empty
    const char* restored;                               // the copy named in the message
  };
  const Case cases[] = {
      {"all copies good", [](const fs::path&) {}, 30, "store-1.sqlite3"},
      {"the newest copy damaged",
       [](const fs::path& b) { WriteBytes(b / "store-1.sqlite3", std::string(5000, 'z')); }, 20,
       "store-2.sqlite3"},
      {"the newest copy gone", [](const fs::path& b) { fs::remove(b / "store-1.sqlite3"); }, 20,
       "store-2.sqlite3"},
      {"every copy damaged",
       [](const fs::path& b) {
         for (const char* n : {"store-1.sqlite3", "store-2.sqlite3", "store-3.sqlite3"})
           WriteBytes(b / n, "not a store");
       },
       0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      auto store = Open();
      for (int money : {10, 20, 30}) {
        store->SetInt("money", money);
        store->BackUp();
      }
      store->SetInt("money", 40);
    }
    c.harm(dir_ / "backups");
    WriteBytes(File(), std::string(5000, '\x5a'));
    log_.Clear();
    {
      auto store = Open();
      EXPECT_EQ(store->path(), File().string());
      EXPECT_EQ(store->GetInt("money", 0), c.money);
      store->SetInt("Xp", 1);  // the restored file takes writes
    }
    EXPECT_EQ(Open()->GetInt("Xp", 0), 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].find("restored") != std::string::npos, c.restored != nullptr) << Errors()[0];
    if (c.restored) {
      EXPECT_NE(Errors()[0].find((dir_ / "backups" / c.restored).string()), std::string::npos) << Errors()[0];
    }
    EXPECT_EQ(FilesStartingWith("store.sqlite3.damaged-").size(), 1u);
  }
}

TEST_F(StoreTest, ASecondDamageInTheSameSecondKeepsTheFirstDamagedFile) {
  for (int i = 0; i < 2; ++i) {
    // Opening moves this file away and leaves a fresh store, which the second pass overwrites with
    // other bytes. The passes are so quick that a name made from the time in seconds alone would
    // usually clash.
    WriteBytes(File(), std::string(4096, static_cast<char>('a' + i)));
    Open();
  }
  EXPECT_EQ(FilesStartingWith("store.sqlite3.damaged-").size(), 2u);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeKeepsValuesInMemoryForThisRun) {
  WriteBytes(dir_ / "file", "");  // a plain file stands where a folder would have to be made
  Store store((dir_ / "file" / "roadvane").string());
  // An empty path is how the store says that it has no file.
  EXPECT_TRUE(store.path().empty());
  store.SetInt("money", 3);
  store.SetFloat("accel", 0.5f);
  EXPECT_EQ(store.GetInt("money", 0), 3);
  EXPECT_EQ(store.GetFloat("accel", 1.0f), 0.5f);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("money"));
  // One error for the whole run, however many values are set afterwards.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("memory"), std::string::npos) << Errors()[0];
}

TEST_F(StoreTest, TheFoldersItMakesAreTheOwnersAloneAndOneThatIsThereKeepsItsMode) {
  const fs::path there = dir_ / "there";
  fs::create_directory(there);
  fs::permissions(there, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const fs::path made = there / "share" / "roadvane";
  Store store(made.string());
  EXPECT_EQ(store.path(), (made / "store.sqlite3").string());
  for (const fs::path& folder : {made, made.parent_path()}) {
    SCOPED_TRACE(folder.string());
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  }
  EXPECT_EQ(fs::status(there).permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(StoreTest, ASoundFileThatCannotBeUsedIsLeftAloneAndTheRunGoesOnInMemory) {
  Open()->SetInt("money", 9);
  // A sound file whose write-ahead log cannot be made: nothing is wrong with the file itself.
  fs::create_directory(File().string() + "-wal");
  {
    auto store = Open();
    // Without its log the file is not even read, so money gives the default 0 and not 9.
    EXPECT_TRUE(store->path().empty());
    EXPECT_EQ(store->GetInt("money", 0), 0);
  }
  // Once the obstacle is gone the old value must be there again, which shows that the file was
  // neither moved nor replaced.
  fs::remove(File().string() + "-wal");
  EXPECT_TRUE(FilesStartingWith("store.sqlite3.damaged-").empty());
  EXPECT_EQ(Open()->GetInt("money", 0), 9);
}

// Files that other tools (or an older build) may have made: all hold a usable table and are used as they are.
TEST_F(StoreTest, AUsableTableOfAnotherShapeIsUsedAsItIs) {
  // What these tables share is a key that is unique, by primary key or by a separate index, a
  // value column that keeps what it is given, and no further column that must be filled. Order,
  // extra columns, indexes and other tables do not matter.
  const std::pair<const char*, const char*> cases[] = {
      {"an extra index",
       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
       "CREATE INDEX by_kind ON kv(kind)"},
      {"a table with rowids", "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"},
      {"another program's table beside it",
       "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value); CREATE TABLE scores(x)"},
      {"columns in another order and one more",
       "CREATE TABLE kv(note TEXT, value BLOB, kind INT, key VARCHAR(40)); CREATE UNIQUE INDEX k ON kv(key)"},
  };
  for (const auto& [name, schema] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.Clear();
    // The columns are named because their order differs between the cases.
    Exec(File(), std::string(schema) + "; INSERT INTO kv(key, kind, value) VALUES('money', 0, 500)");
    {
      auto store = Open();
      EXPECT_EQ(store->path(), File().string());
      EXPECT_EQ(store->GetInt("money", 0), 500);
      store->SetInt("money", 600);
      store->SetString("car", "red");
    }
    auto again = Open();
    EXPECT_EQ(again->GetInt("money", 0), 600);
    EXPECT_EQ(again->GetString("car", ""), "red");
    // The message is built only when the expectation fails, so the empty list is not indexed on
    // success.
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    EXPECT_TRUE(FilesStartingWith("store.sqlite3.damaged-").empty());
  }
}

// The folder (or file) read-only to this process for the scope's life. Permission bits do not bind
// root, so as root the scope also takes the effective identity of nobody.
class ReadOnly {
 public:
  static constexpr uid_t kNobody = 65534;
  // Permissions change while the process still has its own identity, because nobody could not
  // change files that belong to root. The group is dropped before the user, since after seteuid
  // the process would lack the right to change its group.
  ReadOnly(const fs::path& dir, fs::perms folder, fs::perms file) : dir_(dir) {
    fs::permissions(dir_, folder);
    fs::permissions(dir_ / "store.sqlite3", file);
    if (geteuid() == 0) asRoot_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
  }
  // The reverse order: the user comes back first, as only root may take group 0 again, and the
  // folder is opened up last so that it can be emptied.
  ~ReadOnly() {
    if (asRoot_) {
      EXPECT_TRUE(seteuid(0) == 0 && setegid(0) == 0);
    }
    fs::permissions(dir_, fs::perms::owner_all);
  }
  // A copy's destructor would lift the restriction while the other object still counted on it.
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

 private:
  fs::path dir_;
  bool asRoot_ = false;
};

TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReadAndThisRunsChangesStayInMemory) {
  using fs::perms;
  const perms readable = perms::owner_read | perms::group_read | perms::others_read;
  const perms openFolder = perms::all;
  // The execute bits let the process enter the folder, without which even reading the file would
  // fail. With no write bit, no log can be made beside it.
  const perms closedFolder = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
  struct Case {
    const char* name;
    perms folder, file;
    bool emptyLog;  // as a full disk leaves one behind: it holds no commit
  };
  const Case cases[] = {
      {"a read-only folder", closedFolder, readable | perms::owner_write, false},
      {"a read-only folder with an empty log", closedFolder, readable | perms::owner_write, true},
      {"a read-only file", openFolder, readable, false}};
  for (const auto& [name, folder, file, emptyLog] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.Clear();
    Open()->SetInt("money", 500);
    if (emptyLog) WriteBytes(File().string() + "-wal", "");
    const std::string before = ReadBytes(File());
    {
      // Declared before the store, so the store is destroyed first and also closes under the
      // restriction.
      ReadOnly lock(dir_, folder, file);
      auto store = Open();
      EXPECT_EQ(store->GetInt("money", 0), 500);
      store->SetInt("money", 600);
      EXPECT_EQ(store->GetInt("money", 0), 600) << "for the rest of the run";
      ASSERT_EQ(Errors().size(), 1u);
      EXPECT_NE(Errors()[0].find("cannot write " + File().string()), std::string::npos) << Errors()[0];
      EXPECT_NE(Errors()[0].find("in memory"), std::string::npos) << Errors()[0];
    }
    // Comparing all the bytes also catches changes that would leave the value 500 readable.
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_TRUE(FilesStartingWith("store.sqlite3.damaged-").empty());
    EXPECT_EQ(Open()->GetInt("money", 0), 500);
  }
}

TEST_F(StoreTest, NoFileIsEverMadeThroughASymbolicLink) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path target = elsewhere / "target.sqlite3";
  // The function prepares the link's target: the first case leaves it missing, the second makes it
  // empty.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a dangling link", [] {}},
      {"a link to an empty file", [&target] { WriteBytes(target, ""); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // Removing a symbolic link removes the link itself and not its target, so the target needs its
    // own line.
    fs::remove(File());
    fs::remove(target);
    log_.Clear();
    make();
    const bool existed = fs::exists(target);
    fs::create_symlink(target, File());
    {
      auto store = Open();
      EXPECT_TRUE(store->path().empty());
      store->SetInt("money", 3);
      EXPECT_EQ(store->GetInt("money", 0), 3);
    }
    // A missing target must stay missing, and an empty one must stay empty: SQLite would otherwise
    // fill it as a new database.
    EXPECT_EQ(fs::exists(target), existed);
    if (existed) {
      EXPECT_EQ(fs::file_size(target), 0u);
    }
    EXPECT_TRUE(fs::is_symlink(File())) << "the link is left as it was";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("symbolic link"), std::string::npos) << Errors()[0];
  }
  // A link to a store that is there is the player's own arrangement, and is followed.
  fs::remove(File());
  Store(elsewhere.string()).SetInt("money", 9);
  fs::create_symlink(target.parent_path() / "store.sqlite3", File());
  // Written through the link and read below from the real folder, next to the money that was there
  // before.
  Open()->SetInt("xp", 4);
  Store real(elsewhere.string());
  EXPECT_EQ(real.GetInt("money", 0), 9);
  EXPECT_EQ(real.GetInt("xp", 0), 4);
}

TEST_F(StoreTest, DefaultDirectoryFollowsTheUsersDataFolder) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  // An unset, empty or relative XDG_DATA_HOME is passed over for .local/share under HOME. With
  // neither variable the result is a relative path, which depends on the working directory.
  const Case cases[] = {
      {"/data/xdg", "/home/u", "/data/xdg/roadvane"},
      {std::nullopt, "/home/u", "/home/u/.local/share/roadvane"},
      {"", "/home/u", "/home/u/.local/share/roadvane"},
      {"relative/xdg", "/home/u", "/home/u/.local/share/roadvane"},
      {std::nullopt, std::nullopt, "roadvane-data"},
  };
  // The value is copied into a string, since the pointer from getenv may no longer hold once the
  // variable is changed.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto set = [](const char* name, const std::optional<std::string>& v) {
    v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  };
  // Saved because the environment belongs to the whole process and later tests would see the
  // changes.
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(Store::DefaultDirectory(), c.expected);
  }
  set("XDG_DATA_HOME", xdg);
  set("HOME", home);
}

// A child process with a store of the folder `dir`, running `writes` on it and telling the parent
// how far it got through the pipe `reports`; the parent kills it.
struct Writer {
  pid_t pid;
  int reports;  // the pipe's reading end
};
Writer StartWriter(const fs::path& dir, const std::function<void(Store&, int report)>& writes) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, -1};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    Store store(dir.string());
    writes(store, pipeEnds[1]);
    _exit(0);
  }
  close(pipeEnds[1]);
  return {child, pipeEnds[0]};
}
// True when the writer died of the kill rather than finishing first.
bool Killed(const Writer& writer) {
  kill(writer.pid, SIGKILL);
  close(writer.reports);
  int status = 0;
  return waitpid(writer.pid, &status, 0) == writer.pid && WIFSIGNALED(status);
}

// A child process writes keys one by one and reports each write that returned; it is killed in the
// middle. Everything it reported must be in the file, and the file must open cleanly.
TEST_F(StoreTest, AWriterKilledMidwayLosesNothingItHadWritten) {
  constexpr int kKeys = 100000;
  constexpr int kKillAfter = 150;
  const Writer writer = StartWriter(dir_, [](Store& store, int report) {
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "k" + std::to_string(i);
      if (i % 3 == 0) store.SetInt(key, i);
      if (i % 3 == 1) store.SetFloat(key, i * 0.5f);
      if (i % 3 == 2) store.SetString(key, "value " + std::to_string(i));
      if (write(report, &i, sizeof i) != sizeof i) _exit(2);
    }
  });
  ASSERT_GE(writer.pid, 0);
  std::vector<int> reported;
  int i;
  while (read(writer.reports, &i, sizeof i) == sizeof i) {
    reported.push_back(i);
    if (reported.size() == kKillAfter) kill(writer.pid, SIGKILL);
  }
  ASSERT_TRUE(Killed(writer)) << "the writer finished before it was killed";

  auto store = Open();
  EXPECT_TRUE(Errors().empty());
  ASSERT_GE(reported.size(), static_cast<size_t>(kKillAfter));
  for (int n : reported) {
    const std::string key = "k" + std::to_string(n);
    SCOPED_TRACE(key);
    switch (n % 3) {
      case 0:
        EXPECT_EQ(store->GetInt(key, -1), n);
        break;
      case 1:
        EXPECT_EQ(store->GetFloat(key, -1.0f), n * 0.5f);
        break;
      default:
        EXPECT_EQ(store->GetString(key, ""), "value " + std::to_string(n));
    }
  }
}

TEST_F(StoreTest, ValuesForThisRunAreReadButNeverReachTheFile) {
  {
    auto store = Open();
    store->SetInt("kpp", 2);
    store->SetString("NivaTuning", "saved");
    // Within this run the value hides the saved one: kpp reads 1 here and 2 again in the next
    // store.
    store->SetIntForThisRun("kpp", 1);
    store->SetStringForThisRun("NivaTuning", "driven");
    EXPECT_EQ(store->GetInt("kpp", 0), 1);
    EXPECT_EQ(store->GetString("NivaTuning"), "driven");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("kpp", 0), 2);
  EXPECT_EQ(store->GetString("NivaTuning"), "saved");
}

// The writes of a purchase: the price and the item, which must be saved together or not at all.
constexpr int kMoneyBefore = 100;
constexpr int kMoneyAfter = 90;
void Buy(Store& s) {
  s.SetInt("money", kMoneyAfter);
  s.SetInt("owned", 1);
}
struct Thrown {};

TEST_F(StoreTest, AGroupOfWritesIsSavedWholeOrUndoneWhole) {
  struct Case {
    const char* name;
    std::function<bool(Store&)> run;  // what Transaction answered
    bool saved;
    int money, owned;
    std::string note;  // a text written beside an inner group
    size_t errors;     // lines in the log
  };
  // The file refuses any write of "refused", as a full disk or a locked file refuses one.
  auto refused = [](Store& s) { s.SetInt("refused", 1); };
  const Case cases[] = {
      {"every write", [](Store& s) { return s.Transaction([&] { Buy(s); }); }, true, kMoneyAfter, 1, "", 0},
      {"a write that throws",
       [](Store& s) {
         EXPECT_THROW(s.Transaction([&] { Buy(s), throw Thrown{}; }), Thrown);
         return false;
       },
       false, kMoneyBefore, 0, "", 0},
      {"a write that fails",
       [&](Store& s) {
         return s.Transaction([&] { s.SetInt("money", kMoneyAfter), refused(s), s.SetInt("owned", 1); });
       },
       false, kMoneyBefore, 0, "", 1},
      {"every key deleted, then a throw",
       [](Store& s) {
         EXPECT_THROW(s.Transaction([&] { s.DeleteAll(), throw Thrown{}; }), Thrown);
         return false;
       },
       false, kMoneyBefore, 0, "", 0},
      {"an inner group that throws, caught by the outer",
       [](Store& s) {
         return s.Transaction([&] {
           s.SetInt("money", kMoneyAfter);
           EXPECT_THROW(s.Transaction([&] { s.SetInt("owned", 1), throw Thrown{}; }), Thrown);
           EXPECT_EQ(s.GetInt("owned", -1), 0);
           s.SetString("note", "after");
         });
       },
       true, kMoneyAfter, 0, "after", 0},
      {"an inner group whose write fails",
       [&](Store& s) {
         return s.Transaction([&] {
           Buy(s);
           EXPECT_FALSE(s.Transaction([&] { refused(s); }));
           s.SetString("note", "after");
         });
       },
       false, kMoneyBefore, 0, "", 1},
      {"an inner group that ends well",
       [](Store& s) {
         return s.Transaction([&] {
           Buy(s);
           EXPECT_TRUE(s.Transaction([&] { s.SetString("note", "inner"); }));
         });
       },
       true, kMoneyAfter, 1, "inner", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    {
      auto store = Open();
      store->SetInt("money", kMoneyBefore);
      store->SetInt("owned", 0);
    }
    Exec(File(),
         "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'refused' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    log_.Clear();
    auto check = [&c](const Store& s) {
      EXPECT_EQ(s.GetInt("money", -1), c.money);
      EXPECT_EQ(s.GetInt("owned", -1), c.owned);
      EXPECT_EQ(s.GetString("note", ""), c.note);
      EXPECT_FALSE(s.HasKey("refused"));
    };
    {
      auto store = Open();
      EXPECT_EQ(c.run(*store), c.saved);
      check(*store);
      // The store goes on saving after a group that failed.
      store->SetInt("later", 1);
    }
    auto reopened = Open();
    check(*reopened);
    EXPECT_EQ(reopened->GetInt("later", 0), 1);
    // A failed write is said once, naming the key; nothing else is.
    ASSERT_EQ(Errors().size(), c.errors);
    for (const std::string& line : Errors()) EXPECT_NE(line.find("\"refused\""), std::string::npos) << line;
  }
}

TEST_F(StoreTest, ReadsInsideAGroupSeeItsWrites) {
  auto store = Open();
  store->SetInt("money", kMoneyBefore);
  EXPECT_TRUE(store->Transaction([&] {
    Buy(*store);
    EXPECT_EQ(store->GetInt("money", 0), kMoneyAfter);
    store->Transaction([&] { EXPECT_EQ(store->GetInt("owned", 0), 1); });
    EXPECT_EQ(store->Contents()["owned"], 1);
  }));
}

TEST_F(StoreTest, AGroupInMemoryIsUndoneByAThrowAndKeptOtherwise) {
  WriteBytes(dir_ / "file", "");
  Store store((dir_ / "file" / "roadvane").string());
  store.SetInt("money", kMoneyBefore);
  EXPECT_THROW(store.Transaction([&] { Buy(store), throw Thrown{}; }), Thrown);
  EXPECT_EQ(store.GetInt("money", 0), kMoneyBefore);
  EXPECT_FALSE(store.HasKey("owned"));
  EXPECT_TRUE(store.Transaction([&] { Buy(store); }));
  EXPECT_EQ(store.GetInt("money", 0), kMoneyAfter);
}

// A child process is killed inside a group, after its inner group has ended: none of the group's
// writes may be in the file, and what was saved before it must be.
TEST_F(StoreTest, AWriterKilledInsideAGroupLeavesNoneOfItsWrites) {
  const Writer writer = StartWriter(dir_, [](Store& store, int report) {
    store.SetInt("money", kMoneyBefore);
    store.Transaction([&] {
      store.SetInt("money", kMoneyAfter);
      store.Transaction([&] { store.SetInt("owned", 1); });
      const char ready = 1;
      if (write(report, &ready, 1) != 1) _exit(2);
      for (;;) pause();
    });
  });
  ASSERT_GE(writer.pid, 0);
  char ready = 0;
  ASSERT_EQ(read(writer.reports, &ready, 1), 1);
  ASSERT_TRUE(Killed(writer));
  auto store = Open();
  EXPECT_EQ(store->GetInt("money", 0), kMoneyBefore);
  EXPECT_FALSE(store->HasKey("owned"));
}

TEST_F(StoreTest, GetGivesAValueInTheKindItWasSavedAs) {
  auto store = Open();
  store->SetInt("int", 3);
  store->SetFloat("float", 2.5f);
  store->SetString("text", "x");
  EXPECT_EQ(store->Get("int"), StoredValue(3));
  EXPECT_EQ(store->Get("float"), StoredValue(2.5f));
  EXPECT_EQ(store->Get("text"), StoredValue(std::string("x")));
  EXPECT_EQ(store->Get("absent"), std::nullopt);
}

}  // namespace
}  // namespace rv
