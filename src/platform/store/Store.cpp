// The store is one SQLite file with one table of (key, kind, value) rows. Every row is mirrored in a
// map at open, so reads never touch the file; every write goes to the map and to the file at once,
// in its own transaction or in the savepoint of the group it belongs to.
#include "platform/store/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace rv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "store.sqlite3";
constexpr const char* kTable = "kv";
constexpr const char* kAppFolder = "roadvane";
// Used when neither XDG_DATA_HOME nor HOME says where the user's data lives.
constexpr const char* kFallbackDirectory = "roadvane-data";
// SQLite keeps these beside the main file in WAL mode; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
// Copies of the file, newest first: "store-1.sqlite3" to "store-3.sqlite3".
constexpr const char* kBackupFolder = "backups";
constexpr int kBackupsKept = 3;
// A copy is made under this name and takes its place in the set only once it is whole.
constexpr const char* kBackupInProgress = "store-new.sqlite3";
// A second instance of the game may hold the file for a moment; wait rather than fail a write.
constexpr int kBusyTimeoutMs = 2000;
// Every group is a savepoint of this name; SQLite undoes or releases the innermost one of a name.
constexpr const char* kBeginGroup = "SAVEPOINT store_group";
constexpr const char* kEndGroup = "RELEASE store_group";
constexpr const char* kUndoGroup = "ROLLBACK TO store_group";

// The recorded kind of a row. The numbers are stored in the file: never renumber them.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

// A key whose row cannot be read as its recorded kind holds Unreadable: it exists, but every read of
// it gives the caller's default. `why` says what is wrong with the row.
struct Unreadable {
  std::string why;
};
using Value = std::variant<Unreadable, int, float, std::string>;

// SQLite's column affinities, from the declared type by its documented rules.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity AffinityOf(std::string type) {
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  auto has = [&type](const char* part) { return type.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
  if (type.empty() || has("BLOB")) return Affinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

// The store's columns and the affinities that keep what is bound to them as it was bound: text keys,
// integer kinds, and values of no affinity at all.
struct Column {
  const char* name;
  Affinity affinity;
  Affinity alsoFine;
};
constexpr Column kColumns[] = {{"key", Affinity::Text, Affinity::Text},
                               {"kind", Affinity::Integer, Affinity::Numeric},
                               {"value", Affinity::Blob, Affinity::Blob}};

// `value` has no declared type on purpose: no affinity, so SQLite keeps each value exactly as bound
// (an integer stays an integer, a REAL stays the float's exact double, text stays text).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Why the file was not usable, and what helps. Damage is the file's own fault and moving it aside
// helps; a file that cannot be written (read-only file or folder, full disk) says nothing against
// the file, so it is left alone and read if it can be; a file the store must not open is refused.
enum class Remedy { MoveAside, ReadOnly, None };
struct OpenFailure {
  Remedy remedy;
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

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "NULL";
  }
}

constexpr const char* kKindNames[] = {"int", "float", "text"};

// A row's value as its kind, or Unreadable, saying why, when the SQLite type does not match the kind.
Value DecodeRow(sqlite3_stmt* stmt) {
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER)
    return Unreadable{std::string("its kind is ") + TypeName(sqlite3_column_type(stmt, 1))};
  const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
  if (kind < 0 || kind >= static_cast<sqlite3_int64>(std::size(kKindNames)))
    return Unreadable{"its kind " + std::to_string(kind) + " is none of int, float and text"};
  const int type = sqlite3_column_type(stmt, 2);
  if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    return Unreadable{"the int " + std::to_string(v) + " does not fit 32 bits"};
  }
  if (kind == static_cast<int>(Kind::Float) && type == SQLITE_FLOAT) {
    double v = sqlite3_column_double(stmt, 2);
    // Converting a finite double beyond the float range is undefined; such a row was not written by us.
    if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    return Unreadable{"the float is beyond the float range"};
  }
  if (kind == static_cast<int>(Kind::Text) && type == SQLITE_TEXT) return Text(stmt, 2);
  return Unreadable{std::string(TypeName(type)) + " stands where " + kKindNames[kind] + " belongs"};
}

// A symbolic link in the file's place is followed only to a store that is already there: for a
// dangling link SQLite would create a database at the link's target, outside the data folder, and
// it would write one into an empty file there. Anything but a link is opened without following one,
// so a link put in its place after this look is refused too.
std::optional<OpenFailure> CheckLink(const std::string& file, int& flags) {
  std::error_code ec;
  if (!fs::is_symlink(file, ec)) {
    flags |= SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    return std::nullopt;
  }
  const bool regular = fs::is_regular_file(file, ec);
  if (regular && fs::file_size(file, ec) > 0 && !ec) return std::nullopt;
  return OpenFailure{Remedy::None, "it is a symbolic link to " + Quote(fs::read_symlink(file, ec).string()) +
                                       ", which is " + (regular ? "empty" : "missing or not a file") +
                                       ", and the store never creates a file through a link"};
}

// The file as an SQLite URI that says nothing will change it while it is open.
std::string ImmutableUri(const std::string& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // An empty authority ("file://") keeps a path that starts with "//" a path.
  std::string uri = "file://";
  for (const unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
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

fs::path BackupFolder(const std::string& file) { return fs::path(file).parent_path() / kBackupFolder; }

// The n-th newest copy, from 1.
fs::path BackupFile(const fs::path& folder, int n) {
  return folder / ("store-" + std::to_string(n) + ".sqlite3");
}

// Folders made for the store hold the player's own data: only the player may look in them, as is
// the custom for private data. Folders that are there already keep what their owner gave them.
void MakePrivateFolders(const fs::path& directory, std::error_code& ec) {
  if (directory.empty() || fs::exists(directory, ec) || ec) return;
  MakePrivateFolders(directory.parent_path(), ec);
  if (ec) return;
  if (mkdir(directory.c_str(), S_IRWXU) != 0 && errno != EEXIST)
    ec = std::error_code(errno, std::generic_category());
}

}  // namespace

struct Store::Impl {
  std::string path;  // empty in memory
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  std::unordered_map<std::string, Value> values;
  // The open groups, innermost last: each keeps the values as they were when it began, and whether
  // it has a savepoint in the file to go back to.
  struct Group {
    std::unordered_map<std::string, Value> before;
    bool savepoint;
  };
  std::vector<Group> groups;
  // A write of the open groups failed, so the outermost is undone whole: no more of it goes to the file.
  bool groupFailed = false;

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

  using Step = std::optional<OpenFailure> (Impl::*)();
  std::optional<OpenFailure> Open(const std::string& file);
  std::optional<OpenFailure> OpenReadOnly(const std::string& file);
  std::optional<OpenFailure> Run(std::initializer_list<Step> steps);
  std::optional<OpenFailure> CheckIntegrity();
  std::optional<OpenFailure> CheckSchema();
  std::optional<OpenFailure> CheckColumns();
  std::optional<OpenFailure> CheckUniqueKey();
  std::optional<OpenFailure> Configure();
  std::optional<OpenFailure> Load();
  std::optional<OpenFailure> Prepare();
  std::optional<OpenFailure> Failure(int rc) const {
    return OpenFailure{IsDamage(rc) ? Remedy::MoveAside : Remedy::ReadOnly, StatusText(db, rc)};
  }
  void Forget() {
    Close();
    values.clear();
  }
  void ReportUnreadableRows(const std::string& file) const;
  std::string RestoreBackup(const std::string& file);
  std::optional<std::string> CopyTo(const fs::path& copy);

  // Runs one statement to completion and resets it; says so in the log when the file refused it.
  void Run(sqlite3_stmt* stmt, const std::string& what);
  void Put(const std::string& key, Kind kind, const Value& value);
  bool Writable() const { return db && !groupFailed; }
  // One statement of a group's own; a failure fails the group, said in the log.
  bool Exec(const char* sql, const std::string& what);
  void BeginGroup();
  bool EndGroup();
  void UndoGroup();
};

std::optional<OpenFailure> Store::Impl::Open(const std::string& file) {
  int flags = SQLITE_OPEN_READWRITE;
  if (auto refusal = CheckLink(file, flags)) return refusal;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  // The main file itself cannot be opened (it is a folder, say): it is in the way like a damaged one.
  if (rc != SQLITE_OK) return OpenFailure{Remedy::MoveAside, StatusText(db, rc)};
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite opens a file it may not write read-only without a word; every save would then fail.
  if (sqlite3_db_readonly(db, "main") == 1) return OpenFailure{Remedy::ReadOnly, "the file is read-only"};
  // Until the file has passed the checks, closing it must leave it and its log exactly as found (by
  // default the last close checkpoints the log into the file and deletes it), and nothing is written
  // before the checks, so a damaged file is moved aside untouched.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (auto failure =
          Run({&Impl::CheckIntegrity, &Impl::CheckSchema, &Impl::Configure, &Impl::Load, &Impl::Prepare}))
    return failure;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  path = file;
  return std::nullopt;
}

std::optional<OpenFailure> Store::Impl::OpenReadOnly(const std::string& file) {
  // A WAL file is read with the help of a shared-memory file beside it, which a read-only folder or
  // a full disk cannot hold. With no log beside the file (or an empty one, which holds no commit)
  // the file alone is the store and nothing can change it while we read, and SQLite may be told so
  // ("immutable"), which needs no shared memory.
  std::error_code ec;
  const fs::path log = file + kCompanionSuffixes[0];
  const bool noLog =
      !fs::exists(log, ec) || (fs::is_regular_file(log, ec) && fs::file_size(log, ec) == 0 && !ec);
  std::vector<std::pair<std::string, int>> ways = {{file, SQLITE_OPEN_READONLY}};
  if (noLog) ways.emplace_back(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  std::optional<OpenFailure> failure;
  for (const auto& [name, flags] : ways) {
    Forget();
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    failure = rc == SQLITE_OK ? Run({&Impl::CheckIntegrity, &Impl::CheckSchema, &Impl::Load}) : Failure(rc);
    if (!failure) break;
  }
  // What was read is all this run needs of the file.
  failure ? Forget() : Close();
  return failure;
}

std::optional<OpenFailure> Store::Impl::Run(std::initializer_list<Step> steps) {
  for (Step step : steps)
    if (auto failure = (this->*step)()) return failure;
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
  return OpenFailure{Remedy::MoveAside, "integrity check failed: " + verdict};
}

// Either a new, empty file or one with a usable table "kv". Whatever else the file holds (indexes,
// other tables) is left as it is; a file with tables but no "kv" is some other program's, not ours
// to add to.
std::optional<OpenFailure> Store::Impl::CheckSchema() {
  Statement tables(db,
                   "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  if (!tables.ok()) return Failure(tables.prepareStatus());
  int rc;
  std::string kvType, others;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
    const std::string name = Text(tables.get(), 1);
    if (sqlite3_stricmp(name.c_str(), kTable) == 0)
      kvType = Text(tables.get(), 0);
    else
      others += (others.empty() ? "" : ", ") + Quote(name);
  }
  if (rc != SQLITE_DONE) return Failure(rc);
  if (kvType == "table") return Run({&Impl::CheckColumns, &Impl::CheckUniqueKey});
  if (!kvType.empty()) return OpenFailure{Remedy::MoveAside, "its \"kv\" is a " + kvType + ", not a table"};
  if (others.empty()) return std::nullopt;
  return OpenFailure{Remedy::MoveAside, "it holds other tables (" + others + ") and no table \"kv\""};
}

// The store's columns, with affinities that keep the values as bound; any other column must be
// one an insert of the three may leave out.
std::optional<OpenFailure> Store::Impl::CheckColumns() {
  Statement info(db, "PRAGMA table_info(kv)");
  if (!info.ok()) return Failure(info.prepareStatus());
  int rc;
  size_t found = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const std::string name = Text(info.get(), 1);
    const std::string type = Text(info.get(), 2);
    const auto column = std::find_if(std::begin(kColumns), std::end(kColumns), [&name](const Column& c) {
      return sqlite3_stricmp(name.c_str(), c.name) == 0;
    });
    if (column != std::end(kColumns)) {
      const Affinity a = AffinityOf(type);
      if (a != column->affinity && a != column->alsoFine)
        return OpenFailure{Remedy::MoveAside, "its column " + Quote(name) + " is declared " + Quote(type) +
                                                  ", which changes the values stored in it"};
      ++found;
    } else if (sqlite3_column_int(info.get(), 3) != 0 && sqlite3_column_type(info.get(), 4) == SQLITE_NULL) {
      return OpenFailure{Remedy::MoveAside,
                         "its column " + Quote(name) + " needs a value the store does not give"};
    }
  }
  if (rc != SQLITE_DONE) return Failure(rc);
  if (found == std::size(kColumns)) return std::nullopt;
  return OpenFailure{Remedy::MoveAside,
                     "its table \"kv\" lacks one of the columns \"key\", \"kind\" and \"value\""};
}

// A key that is not unique would let a save add a second row beside the first instead of replacing it.
std::optional<OpenFailure> Store::Impl::CheckUniqueKey() {
  Statement indexes(db, "SELECT name FROM pragma_index_list('kv') WHERE \"unique\" AND NOT partial");
  if (!indexes.ok()) return Failure(indexes.prepareStatus());
  int rc;
  while ((rc = sqlite3_step(indexes.get())) == SQLITE_ROW) {
    Statement columns(db, "SELECT name FROM pragma_index_info(?1)");
    if (!columns.ok()) return Failure(columns.prepareStatus());
    const std::string index = Text(indexes.get(), 0);
    sqlite3_bind_text(columns.get(), 1, index.data(), static_cast<int>(index.size()), SQLITE_TRANSIENT);
    std::vector<std::string> names;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) names.push_back(Text(columns.get(), 0));
    if (rc != SQLITE_DONE) return Failure(rc);
    if (names.size() == 1 && sqlite3_stricmp(names[0].c_str(), kColumns[0].name) == 0) return std::nullopt;
  }
  if (rc != SQLITE_DONE) return Failure(rc);
  return OpenFailure{Remedy::MoveAside, "its column \"key\" is not unique"};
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
    return OpenFailure{Remedy::ReadOnly, "the file cannot be switched to WAL journal mode"};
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
  if (rc == SQLITE_DONE) return;
  if (groups.empty()) {
    log::Error("store: could not " + what + " in " + path + " (" + sqlite3_errstr(rc) +
               "); the change holds for this run only");
    return;
  }
  groupFailed = true;
  log::Error("store: could not " + what + " in " + path + " (" + sqlite3_errstr(rc) +
             "); every change saved together with it is undone");
}

bool Store::Impl::Exec(const char* sql, const std::string& what) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  groupFailed = true;
  log::Error("store: could not " + what + " in " + path + " (" + sqlite3_errstr(rc) +
             "); none of the changes saved together is kept");
  return false;
}

void Store::Impl::BeginGroup() {
  const bool savepoint = Writable() && Exec(kBeginGroup, "begin a group of changes");
  groups.push_back({values, savepoint});
}

bool Store::Impl::EndGroup() {
  Group group = std::move(groups.back());
  groups.pop_back();
  if (!groups.empty()) {
    // The outer group commits it, or undoes it with everything else when a write has failed.
    if (group.savepoint && !groupFailed) Exec(kEndGroup, "join a group of changes to the one around it");
    return !groupFailed;
  }
  if (!groupFailed && (!group.savepoint || Exec(kEndGroup, "save a group of changes"))) return true;
  // A failed commit may leave the transaction open, or SQLite may have ended it already.
  if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  values = std::move(group.before);
  groupFailed = false;
  return false;
}

void Store::Impl::UndoGroup() {
  Group group = std::move(groups.back());
  groups.pop_back();
  values = std::move(group.before);
  if (groups.empty()) {
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    groupFailed = false;
  } else if (group.savepoint && Exec(kUndoGroup, "undo a group of changes")) {
    Exec(kEndGroup, "close an undone group of changes");
  }
}

void Store::Impl::Put(const std::string& key, Kind kind, const Value& value) {
  values[key] = value;
  if (!Writable()) return;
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

void Store::Impl::ReportUnreadableRows(const std::string& file) const {
  for (const auto& [key, value] : values)
    if (const Unreadable* row = std::get_if<Unreadable>(&value))
      log::Warning("store: cannot read " + Quote(key) + " in " + file + " (" + row->why +
                   "); it reads as the default until it is saved again");
}

// Puts the newest copy that passes every check of an open in the place of `file` and opens it; the
// copy's name, or empty when none would do.
std::string Store::Impl::RestoreBackup(const std::string& file) {
  const fs::path folder = BackupFolder(file);
  for (int n = 1; n <= kBackupsKept; ++n) {
    const fs::path copy = BackupFile(folder, n);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(copy, ec))) continue;
    Impl probe;
    if (probe.OpenReadOnly(copy.string())) continue;
    fs::copy_file(copy, file, fs::copy_options::overwrite_existing, ec);
    if (!ec && !Open(file)) return copy.string();
    Forget();
    fs::remove(file, ec);
  }
  return "";
}

// The whole file copied to `copy` by SQLite, which reads it as one consistent snapshot; why not, if not.
std::optional<std::string> Store::Impl::CopyTo(const fs::path& copy) {
  std::error_code ec;
  fs::remove(copy, ec);
  sqlite3* target = nullptr;
  int rc = sqlite3_open_v2(copy.c_str(), &target,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db, "main");
    rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
    if (backup) sqlite3_backup_finish(backup);
    // The copy takes the file's WAL mode; a plain journal makes it one self-contained file.
    if (rc == SQLITE_DONE &&
        sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
      rc = sqlite3_errcode(target);
  }
  std::optional<std::string> why;
  if (rc != SQLITE_DONE) why = StatusText(target, rc);
  sqlite3_close_v2(target);
  if (why) fs::remove(copy, ec);
  return why;
}

bool Store::BackUp() {
  if (!impl_->groups.empty()) {
    log::Warning("store: no backup is made inside a group of changes");
    return false;
  }
  if (!impl_->db) return false;
  const fs::path folder = BackupFolder(impl_->path);
  std::error_code ec;
  MakePrivateFolders(folder, ec);
  std::optional<std::string> why;
  if (ec)
    why = ec.message();
  else
    why = impl_->CopyTo(folder / kBackupInProgress);
  for (int n = kBackupsKept - 1; !why && n >= 1; --n) {
    if (fs::exists(BackupFile(folder, n), ec))
      fs::rename(BackupFile(folder, n), BackupFile(folder, n + 1), ec);
    if (ec) why = ec.message();
  }
  if (!why) fs::rename(folder / kBackupInProgress, BackupFile(folder, 1), ec);
  if (!why && ec) why = ec.message();
  if (!why) return true;
  log::Warning("store: cannot back up " + impl_->path + " into " + folder.string() + " (" + *why +
               "); the game goes on without a new backup");
  return false;
}

Store::Store(const std::string& directory) : impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  MakePrivateFolders(directory, ec);
  const std::string file = (fs::path(directory) / kFileName).string();
  auto failure = ec ? OpenFailure{Remedy::None, ec.message()} : impl_->Open(file);
  // Without a file there is nothing damaged: the folder refused to hold one.
  if (failure && failure->remedy == Remedy::MoveAside && fs::exists(fs::symlink_status(file, ec))) {
    impl_->Forget();
    const fs::path aside = FreeDamagedName(file);
    fs::rename(file, aside, ec);
    if (!ec) {
      for (const char* suffix : kCompanionSuffixes) {
        std::error_code companion;  // a companion that is not there is nothing to move
        fs::rename(file + suffix, aside.string() + suffix, companion);
      }
      const std::string restored = impl_->RestoreBackup(file);
      log::Error(
          "store: " + file + " is damaged (" + failure->reason + "); moved it to " + aside.string() +
          (restored.empty() ? " and starting with an empty store" : " and restored the backup " + restored));
      failure = restored.empty() ? impl_->Open(file) : std::nullopt;
    } else {
      failure->reason += "; moving it aside failed: " + ec.message();
    }
  }
  if (failure && failure->remedy == Remedy::ReadOnly && !impl_->OpenReadOnly(file)) {
    log::Error("store: cannot write " + file + " (" + failure->reason +
               "); read it as it is, and this run's changes are kept in memory only");
    failure.reset();
  }
  if (failure) {
    impl_->Forget();
    log::Error("store: cannot use " + file + " (" + failure->reason +
               "); settings and progress are kept in memory for this run only");
  }
  impl_->ReportUnreadableRows(file);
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

std::optional<StoredValue> Store::Get(const std::string& key) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::nullopt;
  return std::visit(
      [](const auto& v) -> std::optional<StoredValue> {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Unreadable>)
          return std::nullopt;
        else
          return v;
      },
      it->second);
}

nlohmann::json Store::Contents() const {
  nlohmann::json out = nlohmann::json::object();
  // A plain loop variable, not a structured binding: clang before 16 cannot capture one in a lambda.
  for (const auto& entry : impl_->values)
    if (const auto value = Get(entry.first))
      std::visit([&out, &key = entry.first](const auto& v) { out[key] = v; }, *value);
  return out;
}

void Store::SetInt(const std::string& key, int value) { impl_->Put(key, Kind::Int, value); }

void Store::SetIntForThisRun(const std::string& key, int value) { impl_->values[key] = value; }
void Store::SetStringForThisRun(const std::string& key, const std::string& value) {
  impl_->values[key] = value;
}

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

void Store::Set(const std::string& key, const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value))
    SetInt(key, *i);
  else if (const float* f = std::get_if<float>(&value))
    SetFloat(key, *f);
  else
    SetString(key, std::get<std::string>(value));
}

void Store::DeleteKey(const std::string& key) {
  impl_->values.erase(key);
  if (!impl_->Writable()) return;
  sqlite3_bind_text(impl_->erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  impl_->Run(impl_->erase, "delete " + Quote(key));
}

void Store::DeleteAll() {
  impl_->values.clear();
  if (impl_->Writable()) impl_->Run(impl_->eraseAll, "delete every key");
}

bool Store::Transaction(const std::function<void()>& writes) {
  impl_->BeginGroup();
  try {
    writes();
  } catch (...) {
    impl_->UndoGroup();
    throw;
  }
  return impl_->EndGroup();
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
