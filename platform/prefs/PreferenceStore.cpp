/*
 * Keeps preferences in a SQLite table and in a map that mirrors it. Open locks the file, then Load
 * checks it, fills the map and prepares the statements that later writes need. Reads look only in
 * the map; a write runs its statement through Run and changes the map only once SQLite has
 * accepted it, so the two stay in step. Damage travels as BrokenStore from Load to Open, which
 * sets the file aside and carries the readable rows into a fresh one; trouble with the machine is
 * thrown as StoreError.
 */
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/StoreError.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps integers, reals and texts as they were
// bound; ReadValue depends on that when it compares the type with the kind.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The file holds something, but not a store we can read; Open sets it aside.
struct BrokenStore {
  // Ends up in the warning that Open logs, or in its StoreError when the fresh store fails too.
  std::string reason;
};

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Damage in the file means "set it aside"; anything else (permissions, a full disk, a
// missing folder) is the machine's trouble, and renaming the player's saves would not help.
void Check(sqlite3* db, int rc, std::string_view what, const fs::path& file) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  // Without a connection there is no errmsg to ask for, so the code's general text is used.
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // The low byte of an extended code is its primary code: 779 (a corrupt index) & 0xff = 11,
  // SQLITE_CORRUPT.
  int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    throw BrokenStore{message};
  }
  throw StoreError("cannot use the preference store " + file.string() + " (" + std::string(what) +
                   "): " + message);
}

// The caller owns the result: Query and Load's row loop wrap it in Statement, and the three kept
// statements are finalised by Close.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql, const fs::path& file, unsigned flags = 0) {
  sqlite3_stmt* statement = nullptr;
  Check(db, sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr), sql, file);
  return statement;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its length, because the fetch may convert the value and change its
  // byte count. Using the length keeps any NUL inside the text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Runs a statement to the end; returns the first column of every row.
std::vector<std::string> Query(sqlite3* db, const char* sql, const fs::path& file) {
  Statement statement(Prepare(db, sql, file));
  std::vector<std::string> rows;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
    rows.push_back(ColumnText(statement.get(), 0));
  Check(db, rc, sql, file);
  return rows;
}

// Accepts a row only when the kind and SQLite's own type agree. An integer outside the int range,
// such as 3000000000, falls through to the throw instead of being cut down to a wrong number.
PreferenceValue ReadValue(sqlite3_stmt* row, const std::string& key) {
  std::string kind = ColumnText(row, 1);
  int type = sqlite3_column_type(row, 2);
  if (kind == KindName(PreferenceKind::Int) && type == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int>(value);
  } else if (kind == KindName(PreferenceKind::Float) && type == SQLITE_FLOAT) {
    return static_cast<float>(sqlite3_column_double(row, 2));
  } else if (kind == KindName(PreferenceKind::Float) && type == SQLITE_NULL) {
    // SQLite has no NaN and Write stores one as NULL, so NULL under the float kind is read back as
    // NaN.
    return std::numeric_limits<float>::quiet_NaN();
  } else if (kind == KindName(PreferenceKind::String) && type == SQLITE_TEXT) {
    return ColumnText(row, 2);
  }
  throw BrokenStore{"key \"" + key + "\" holds kind \"" + kind + "\" with a value it cannot have"};
}

// SQLite rebuilds a -shm beside whatever it opens; a file that is not a database at
// all is recognised first, so that it and its companions stay exactly as found.
bool LooksLikeADatabase(const fs::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
  std::error_code error;
  auto size = fs::file_size(file, error);
  if (error || size == 0) return true;  // absent, empty or unreadable: SQLite says more
  char header[sizeof kMagic] = {};
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  ssize_t got = ::read(fd, header, sizeof header);
  ::close(fd);
  // A file shorter than the header is no database either: the byte count then falls below 16.
  return got == static_cast<ssize_t>(sizeof header) &&
         std::memcmp(header, kMagic, sizeof header) == 0;
}

// Syncing the folder makes a new or renamed entry in it survive a power cut. It is best effort: a
// folder that cannot be opened is skipped.
void SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// Looks at the companions as well, so that SetAside never picks a name whose -wal or -journal is
// already taken.
bool AnyExists(const fs::path& file) {
  if (fs::exists(file)) return true;
  return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                     [&](const char* c) { return fs::exists(WithSuffix(file, c)); });
}

// Renames the file and its journal companions to an unused name, companions first: a
// WAL left beside a new empty store would be replayed into it.
fs::path SetAside(const fs::path& file) {
  std::string base = ".broken-" + UtcStamp();
  fs::path aside = WithSuffix(file, base);
  // The second store set aside within the same second gets "-2" after the stamp, the third "-3".
  for (int n = 2; AnyExists(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
  try {
    for (const char* companion : kCompanions) {
      // The companion keeps its suffix after the new base name, so SQLite still finds the WAL that
      // belongs to the renamed file.
      fs::path from = WithSuffix(file, companion);
      if (fs::exists(from)) fs::rename(from, WithSuffix(aside, companion));
    }
    fs::rename(file, aside);
  } catch (const fs::filesystem_error& error) {
    throw StoreError("cannot set aside the unreadable preference store " + file.string() + ": " +
                     error.what());
  }
  SyncFolder(file.parent_path());
  return aside;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) {
    throw StoreError("cannot create the preference store folder " + dir.string() + ": " +
                     error.message());
  }
  const fs::path file = dir / "prefs.db";
  // Taken before anything is read, so the file cannot belong to another running game while Load
  // looks at it. It also creates a missing file, so Load then meets an empty one.
  FolderLock lock = FolderLock::Acquire(file);
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(file, std::move(lock)));
  try {
    store->Load();
  } catch (const BrokenStore& broken) {
    // Leave the WAL as found: a checkpoint on close would write into the damaged file.
    if (store->db_) sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The connection must be closed before the rename, or SQLite would go on using the files under
    // their new names.
    store->Close();
    // The rows that did read are the player's too: they go into the fresh store.
    Map salvaged = std::move(store->values_);
    fs::path aside = SetAside(store->file_);
    // The lock went with the old file; the fresh one is locked before it is written.
    store->lock_ = FolderLock::Acquire(file);
    try {
      store->Load();
    } catch (const BrokenStore& again) {
      throw StoreError("cannot start a fresh preference store " + store->file_.string() + ": " +
                       again.reason);
    }
    size_t kept = store->Restore(salvaged);
    Log::Warning("preference store " + store->file_.string() + " could not be read (" +
                 broken.reason + "); it was set aside as " + aside.string() +
                 " and a fresh store was started" +
                 (kept ? " with the " + std::to_string(kept) + " keys that could be read" : std::string()));
  }
  return store;
}

PreferenceStore::PreferenceStore(fs::path file, FolderLock lock)
    : file_(std::move(file)), lock_(std::move(lock)) {}

PreferenceStore::~PreferenceStore() {
  // Unbinds first, so PlayerPrefs is not left with a pointer to a destroyed store.
  if (PlayerPrefs::Bound() == this) PlayerPrefs::Bind(nullptr);
  Close();
}

void PreferenceStore::Load() {
  values_.clear();
  if (!LooksLikeADatabase(file_)) throw BrokenStore{"it is not a database"};
  // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time may use
  // the store. A failed open can still leave a handle in db_, which Close releases.
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Check(db_, rc, "open", file_);
  // SQLite quietly opens a write-protected file for reading only, so a successful open does not
  // prove that saving will work.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    throw StoreError("the preference store " + file_.string() +
                     " is read-only: progress could not be saved; make it writable or choose another --data-dir");
  }

  // Everything is read and checked before the first write, so a file that is not ours
  // is set aside exactly as it was found.
  std::vector<std::string> damage = Query(db_, "PRAGMA quick_check", file_);
  if (damage.empty() || damage.front() != "ok") {
    throw BrokenStore{"damaged: " +
                      (damage.empty() ? std::string("no check result") : damage.front())};
  }
  // No schema entries means an empty file, such as the one the lock has just created; the table is
  // then made further down.
  bool fresh = Query(db_, "SELECT name FROM sqlite_schema", file_).empty();
  if (!fresh) {
    std::vector<std::string> columns =
        Query(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", file_);
    // The order counts too: the names are sorted by cid and must match exactly.
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
      throw BrokenStore{columns.empty() ? "it has no table prefs"
                                        : "its table prefs has other columns"};
    }
    // Every row that reads is kept in memory, so that Open can carry it over when
    // another row makes the file unusable.
    std::optional<BrokenStore> badRow;
    Statement rows(Prepare(db_, "SELECT key, kind, value FROM prefs", file_));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      std::string key = ColumnText(rows.get(), 0);
      try {
        PreferenceValue value = ReadValue(rows.get(), key);
        values_.emplace(std::move(key), std::move(value));
      } catch (const BrokenStore& broken) {
        // Only the first bad row is kept for the message; the loop goes on to collect the good
        // ones.
        if (!badRow) badRow = broken;
      }
    }
    // Tells a finished loop from one that broke off; damage met half-way leaves the rows read so
    // far in the map for Open.
    Check(db_, rc, "read the stored values", file_);
    if (badRow) throw *badRow;
  }

  std::vector<std::string> mode = Query(db_, "PRAGMA journal_mode=WAL", file_);
  if (mode.empty() || mode.front() != "wal") {
    Log::Warning("preference store " + file_.string() +
                 " cannot use a write-ahead log here; "
                 "writes stay durable but slower");
  }
  // FULL syncs the log at each commit. In WAL mode a lower setting could lose the last commits in
  // a power cut.
  Query(db_, "PRAGMA synchronous=FULL", file_);
  if (fresh) {
    Query(db_, kSchema, file_);
    SyncFolder(file_.parent_path());
  }
  // On a known key the kind is replaced with the value, so a key may change from int to text.
  upsert_ = Prepare(db_,
                    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                    file_, SQLITE_PREPARE_PERSISTENT);
  delete_ = Prepare(db_, "DELETE FROM prefs WHERE key = ?1", file_, SQLITE_PREPARE_PERSISTENT);
  deleteAll_ = Prepare(db_, "DELETE FROM prefs", file_, SQLITE_PREPARE_PERSISTENT);
}

// Expects the empty map of a fresh store: Write adds a key only when SQLite took it, so HasKey
// counts just the accepted ones.
size_t PreferenceStore::Restore(const Map& values) {
  if (values.empty()) return 0;
  // One transaction: all of them or, on a refusing disk, none.
  Query(db_, "BEGIN IMMEDIATE", file_);
  size_t kept = 0;
  for (const auto& [key, value] : values) {
    Write(key, value);
    kept += HasKey(key) ? 1 : 0;
  }
  char* error = nullptr;
  // Uses sqlite3_exec instead of Query, which would throw: a failed commit costs the salvaged
  // keys, but the fresh store stays usable.
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK) {
    Log::Error("preference store " + file_.string() + ": could not keep the readable keys: " +
               (error ? error : "?"));
    sqlite3_free(error);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // The rollback emptied the table, so the map is emptied to match it.
    values_.clear();
    return 0;
  }
  return kept;
}

// Can be called again, as happens when Open closes a broken store and loads anew: SQLite ignores
// null statements and a null connection. Statements go first, because sqlite3_close_v2 would
// otherwise keep the connection alive until they were finalised.
void PreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  const PreferenceValue* value = Find(key);
  // A key stored as another kind gives the default, with no conversion: after SetFloat("x", 2),
  // GetInt("x", 7) is 7 although HasKey("x") is true.
  const int* stored = value ? std::get_if<int>(value) : nullptr;
  return stored ? *stored : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  const PreferenceValue* value = Find(key);
  const float* stored = value ? std::get_if<float>(value) : nullptr;
  return stored ? *stored : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  const PreferenceValue* value = Find(key);
  const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
  return stored ? *stored : std::string(def);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

int PreferenceStore::AddInt(std::string_view key, long long delta, int def) {
  // Memory mirrors the file under the folder lock, so the read needs no query; the
  // single upsert is the one transaction that saves the sum.
  long long sum;
  if (__builtin_add_overflow(static_cast<long long>(GetInt(key, def)), delta, &sum)) {
    // Only a huge delta overflows 64 bits, so its sign tells which end was passed.
    sum = delta < 0 ? LLONG_MIN : LLONG_MAX;
  }
  // Stops at the int limits instead of wrapping: 2147483647 plus 1 stays 2147483647.
  SetInt(key, static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
  // Read back from the map, so a refused write returns the value that still stands, not the sum.
  return GetInt(key, def);
}

namespace {
// SQLite reads a null pointer as NULL, even with a length of 0.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }
}  // namespace

// Each call is its own transaction, except inside Restore, which opens one around them all.
// SQLITE_STATIC means SQLite does not copy the texts, so key and value must stay untouched until
// Run has stepped the statement and cleared the bindings.
void PreferenceStore::Write(std::string_view key, PreferenceValue value) {
  sqlite3_bind_text64(upsert_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text(upsert_, 2, KindName(KindOf(value)), -1, SQLITE_STATIC);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    if (std::isnan(*real)) {
      sqlite3_bind_null(upsert_, 3);
    } else {
      sqlite3_bind_double(upsert_, 3, *real);
    }
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(upsert_, 3, TextData(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  // The value is moved into the map only after Run, since the statement pointed into it. On
  // failure the map keeps the old value, as the file does.
  if (Run(upsert_, "save", key)) {
    auto found = values_.find(key);
    if (found != values_.end()) {
      found->second = std::move(value);
    } else {
      values_.emplace(std::string(key), std::move(value));
    }
  }
}

void PreferenceStore::DeleteKey(std::string_view key) {
  sqlite3_bind_text64(delete_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  // Deleting a key that is not there succeeds and changes nothing.
  if (Run(delete_, "delete", key)) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
  }
}

void PreferenceStore::DeleteAll() {
  if (Run(deleteAll_, "delete every key", {})) values_.clear();
}

bool PreferenceStore::Run(sqlite3_stmt* statement, std::string_view what,
                          std::optional<std::string_view> key) {
  int rc = sqlite3_step(statement);
  bool done = rc == SQLITE_DONE;
  // Copied before the reset and clear below, which may replace the connection's message.
  std::string message = done ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  // Drops the pointers to the caller's text, which may be gone by the next use of the statement.
  sqlite3_clear_bindings(statement);
  if (done) return true;
  // A refused write does not throw: it is counted, logged and reported to the caller as false.
  ++refusedWrites_;
  std::string action(what);
  if (key) action += " \"" + std::string(*key) + "\"";
  Log::Error("preference store " + file_.string() + ": could not " + action + ": " + message);
  return false;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, KindOf(value), value});
  // Sorted by bytes, so the listing does not depend on the map's order; "Z" comes before "a".
  std::sort(entries.begin(), entries.end(),
            [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace engine
