// The store is one SQLite file with one table of (key, kind, value) rows. Every row is mirrored in a
// map at open, so reads never touch the file; every write goes to the file at once, in its own
// transaction, and then to the map.
#include "platform/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <variant>

#include "platform/core/Log.h"

namespace rv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "store.sqlite3";
constexpr const char* kAppFolder = "roadvane";
// Used when neither XDG_DATA_HOME nor HOME says where the user's data lives.
constexpr const char* kFallbackDirectory = "roadvane-data";
// SQLite keeps these beside the main file in WAL mode; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
// A second instance of the game may hold the file for a moment; wait rather than fail a write.
constexpr int kBusyTimeoutMs = 2000;

// The recorded kind of a row. The numbers are stored in the file: never renumber them.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

// A key whose row cannot be read as its recorded kind holds Unreadable: it exists, but every read of
// it gives the caller's default.
struct Unreadable {};
using Value = std::variant<Unreadable, int, float, std::string>;

// The table's columns as PRAGMA table_info reports them: name, declared type, primary-key position.
struct Column {
  const char* name;
  const char* type;
  int pk;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

// `value` has no declared type on purpose: no affinity, so SQLite keeps each value exactly as bound
// (an integer stays an integer, a REAL stays the float's exact double, text stays text).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Why the file was not usable. Damage is the file's own fault and moving it aside helps; any other
// failure (read-only file, full disk, I/O error) says nothing against the file, so it is left alone.
struct OpenFailure {
  bool damaged;
  std::string reason;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string StatusText(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Finalizes on scope exit so no early return leaks a statement.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int prepareStatus() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

std::string Text(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// A row's value as its kind, or Unreadable when the SQLite type does not match the kind.
Value DecodeRow(sqlite3_stmt* stmt) {
  const int kind = sqlite3_column_int(stmt, 1);
  const int type = sqlite3_column_type(stmt, 2);
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return Unreadable{};
  if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
  } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_FLOAT) {
    double v = sqlite3_column_double(stmt, 2);
    // Converting a finite double beyond the float range is undefined; such a row was not written by us.
    if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
  } else if (kind == static_cast<int>(Kind::Text) && type == SQLITE_TEXT) {
    return Text(stmt, 2);
  }
  return Unreadable{};
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The first "<file>.damaged-<time>[-n]" that is not taken, so an earlier damaged file is never replaced.
fs::path FreeDamagedName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + Timestamp();
  std::error_code ec;
  fs::path candidate = base;
  for (int n = 1; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

struct Store::Impl {
  std::string path;  // empty in memory
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  std::unordered_map<std::string, Value> values;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** stmt : {&put, &erase, &eraseAll}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    // Closing the last connection checkpoints the WAL into the main file and removes it.
    sqlite3_close_v2(db);
    db = nullptr;
  }

  std::optional<OpenFailure> Open(const std::string& file);
  std::optional<OpenFailure> CheckIntegrity();
  std::optional<OpenFailure> CheckSchema();
  std::optional<OpenFailure> Configure();
  std::optional<OpenFailure> Load();
  std::optional<OpenFailure> Prepare();
  std::optional<OpenFailure> Failure(int rc) const { return OpenFailure{IsDamage(rc), StatusText(db, rc)}; }

  // Runs one statement to completion and resets it; says so in the log when the file refused it.
  void Run(sqlite3_stmt* stmt, const std::string& what);
  void Put(const std::string& key, Kind kind, const Value& value);
};

std::optional<OpenFailure> Store::Impl::Open(const std::string& file) {
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The main file itself cannot be opened (it is a folder, say): it is in the way like a damaged one.
  if (rc != SQLITE_OK) return OpenFailure{true, StatusText(db, rc)};
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file has passed the checks, closing it must leave it and its log exactly as found (by
  // default the last close checkpoints the log into the file and deletes it), and nothing is written
  // before the checks, so a damaged file is moved aside untouched.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (auto step :
       {&Impl::CheckIntegrity, &Impl::CheckSchema, &Impl::Configure, &Impl::Load, &Impl::Prepare}) {
    if (auto failure = (this->*step)()) return failure;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  path = file;
  return std::nullopt;
}

std::optional<OpenFailure> Store::Impl::CheckIntegrity() {
  // One problem is enough to know; the full list can run to hundreds of lines.
  Statement check(db, "PRAGMA quick_check(1)");
  if (!check.ok()) return Failure(check.prepareStatus());
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Failure(rc);
  std::string verdict = Text(check.get(), 0);
  if (verdict == "ok") return std::nullopt;
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report must stay one log line
  return OpenFailure{true, "integrity check failed: " + verdict};
}

// Either a new, empty file or one that holds our table and nothing else: a file of some other program
// is not ours to add to.
std::optional<OpenFailure> Store::Impl::CheckSchema() {
  const OpenFailure foreign{true, "it holds tables other than the store's"};
  Statement objects(db, "SELECT type = 'table' AND name = 'kv' FROM sqlite_schema");
  if (!objects.ok()) return Failure(objects.prepareStatus());
  int rc, count = 0;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    if (sqlite3_column_int(objects.get(), 0) != 1) return foreign;
    ++count;
  }
  if (rc != SQLITE_DONE) return Failure(rc);
  if (count == 0) return std::nullopt;

  const OpenFailure reshaped{true, "its table \"kv\" has other columns"};
  Statement info(db, "PRAGMA table_info(kv)");
  if (!info.ok()) return Failure(info.prepareStatus());
  size_t n = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    bool same = n < std::size(kColumns) && Text(info.get(), 1) == kColumns[n].name &&
                Text(info.get(), 2) == kColumns[n].type &&
                sqlite3_column_int(info.get(), 5) == kColumns[n].pk;
    if (!same) return reshaped;
    ++n;
  }
  if (rc != SQLITE_DONE) return Failure(rc);
  return n == std::size(kColumns) ? std::nullopt : std::optional(reshaped);
}

std::optional<OpenFailure> Store::Impl::Configure() {
  // WAL: a commit appends to the log, so a process killed in the middle of a write leaves every
  // earlier commit intact and the half-written one is discarded at the next open. synchronous=FULL
  // syncs the log at every commit, so a commit also survives the phone losing power right after it;
  // NORMAL would only protect against a killed process. The game writes a few dozen keys at fixed
  // moments (leaving a level, saving the garage), so one sync per write costs nothing that matters.
  Statement mode(db, "PRAGMA journal_mode=WAL");
  if (!mode.ok()) return Failure(mode.prepareStatus());
  int rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return Failure(rc);
  if (Text(mode.get(), 0) != "wal")
    return OpenFailure{false, "the file cannot be switched to WAL journal mode"};
  for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
  }
  return std::nullopt;
}

std::optional<OpenFailure> Store::Impl::Load() {
  Statement rows(db, "SELECT key, kind, value FROM kv");
  if (!rows.ok()) return Failure(rows.prepareStatus());
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) values[Text(rows.get(), 0)] = DecodeRow(rows.get());
  if (rc != SQLITE_DONE) return Failure(rc);
  return std::nullopt;
}

std::optional<OpenFailure> Store::Impl::Prepare() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&put, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&erase, "DELETE FROM kv WHERE key = ?1"},
      {&eraseAll, "DELETE FROM kv"},
  };
  for (const auto& [stmt, sql] : statements) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
  }
  return std::nullopt;
}

void Store::Impl::Run(sqlite3_stmt* stmt, const std::string& what) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) {
    log::Error("store: could not " + what + " in " + path + " (" + sqlite3_errstr(rc) +
               "); the change holds for this run only");
  }
}

void Store::Impl::Put(const std::string& key, Kind kind, const Value& value) {
  values[key] = value;
  if (!db) return;
  sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(put, 2, static_cast<int>(kind));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(put, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Every float is exactly a double, so the REAL gives back the same bits.
    sqlite3_bind_double(put, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(put, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  Run(put, "save " + Quote(key));
}

Store::Store(const std::string& directory) : impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  const std::string file = (fs::path(directory) / kFileName).string();
  auto failure = ec ? OpenFailure{false, ec.message()} : impl_->Open(file);
  // Without a file there is nothing damaged: the folder refused to hold one.
  if (failure && failure->damaged && fs::exists(file, ec)) {
    impl_->Close();
    impl_->values.clear();
    const fs::path aside = FreeDamagedName(file);
    fs::rename(file, aside, ec);
    if (!ec) {
      for (const char* suffix : kCompanionSuffixes) {
        std::error_code companion;  // a companion that is not there is nothing to move
        fs::rename(file + suffix, aside.string() + suffix, companion);
      }
      log::Error("store: " + file + " is damaged (" + failure->reason + "); moved it to " + aside.string() +
                 " and starting with an empty store");
      failure = impl_->Open(file);
    } else {
      failure->reason += "; moving it aside failed: " + ec.message();
    }
  }
  if (failure) {
    impl_->Close();
    impl_->values.clear();
    log::Error("store: cannot use " + file + " (" + failure->reason +
               "); settings and progress are kept in memory for this run only");
  }
}

Store::~Store() = default;

namespace {
template <typename T>
T Read(const std::unordered_map<std::string, Value>& values, const std::string& key, const T& fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : fallback;
}
}  // namespace

int Store::GetInt(const std::string& key, int defaultValue) const {
  return Read(impl_->values, key, defaultValue);
}

float Store::GetFloat(const std::string& key, float defaultValue) const {
  return Read(impl_->values, key, defaultValue);
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
  return Read(impl_->values, key, defaultValue);
}

bool Store::HasKey(const std::string& key) const { return impl_->values.count(key) > 0; }

void Store::SetInt(const std::string& key, int value) { impl_->Put(key, Kind::Int, value); }

void Store::SetIntForThisRun(const std::string& key, int value) { impl_->values[key] = value; }

void Store::SetFloat(const std::string& key, float value) {
  // SQLite stores a NaN as NULL, which would read back as the default after the next start while
  // reading as NaN until then; keeping the previous value is the one consistent answer.
  if (std::isnan(value)) {
    log::Warning("store: not saving " + Quote(key) + ": the value is not a number");
    return;
  }
  impl_->Put(key, Kind::Float, value);
}

void Store::SetString(const std::string& key, const std::string& value) {
  impl_->Put(key, Kind::Text, value);
}

void Store::DeleteKey(const std::string& key) {
  impl_->values.erase(key);
  if (!impl_->db) return;
  sqlite3_bind_text(impl_->erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  impl_->Run(impl_->erase, "delete " + Quote(key));
}

void Store::DeleteAll() {
  impl_->values.clear();
  if (impl_->db) impl_->Run(impl_->eraseAll, "delete every key");
}

const std::string& Store::path() const { return impl_->path; }

std::string Store::DefaultDirectory() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / kAppFolder).string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / kAppFolder).string();
  log::Warning(std::string("neither XDG_DATA_HOME nor HOME is set; keeping the game's data in ./") +
               kFallbackDirectory);
  return kFallbackDirectory;
}

}  // namespace rv
