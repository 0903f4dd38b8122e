#pragma once
// Makes a store file refuse every later write of one key, as a full disk or a file locked by
// another program refuses a write: the store's own writes of that key fail, the others go through.
// The store may be open; it sees the change at its next write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace rv::test {

inline void RefuseWritesOf(const std::string& dataDir, const std::string& key) {
  const std::string file = (std::filesystem::path(dataDir) / "store.sqlite3").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* sql = sqlite3_mprintf(
      "CREATE TRIGGER IF NOT EXISTS refuse BEFORE INSERT ON kv WHEN NEW.key = %Q "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END",
      key.c_str());
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_free(sql);
  sqlite3_close(db);
}

}  // namespace rv::test
