#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/FolderLock.h"
#include "platform/prefs/PreferenceEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable preference store: 32-bit integers, floats and texts by key, kept in
// `prefs.db` (SQLite, WAL journal, synchronous=FULL) inside the folder given to Open.
//
// - Every write is committed to disk before the call returns; reads are served from
//   memory, which mirrors the file (the folder lock keeps every other writer out).
// - Each value keeps the kind it was written with. Reading a key as another kind than
//   it holds gives the default, exactly as if the key were absent: GetFloat on an
//   integer key, GetInt on a text "12", GetString on a float all return `def`. HasKey
//   is true for any kind, and writing a key with another kind replaces it.
// - A write that the disk refuses is logged as an error and leaves memory unchanged,
//   so reads never show a value that is not saved.
// - A store file that cannot be read as a store (not a database, damaged, truncated,
//   other tables or columns, a row of a kind it cannot hold) is renamed to
//   `prefs.db.broken-<UTC time>` (its -wal, -shm and -journal files alongside) with a
//   logged warning, and a fresh store starts with every key that could be read.
// - A store file that cannot be written is refused at Open, as an unwritable folder is.
// - Floats keep every value, NaN included (SQLite keeps NaN as NULL, read back as NaN).
//
// Single-threaded, like the game's main loop.
class PreferenceStore {
 public:
  // Creates the folder if missing. Throws StoreError only when the store cannot be
  // used at all: the folder cannot be created or written, or another running game
  // has it open.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dir);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Adds delta to the integer at key (read as `def` when absent or of another kind),
  // saturating at INT32_MAX / INT32_MIN instead of wrapping, and saves the sum in one
  // transaction. Returns the value now stored.
  int AddInt(std::string_view key, long long delta, int def = 0);

  // Every key, sorted by key.
  std::vector<PreferenceEntry> Entries() const;

  const std::filesystem::path& File() const { return file_; }
  // Writes the disk refused since Open (a full disk, a file made read-only meanwhile):
  // the game tells the player that progress is not being saved.
  int refusedWrites() const { return refusedWrites_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>>;

  PreferenceStore(std::filesystem::path file, FolderLock lock);
  const PreferenceValue* Find(std::string_view key) const;
  void Load();
  // Writes `values` into the (fresh) store in one transaction; returns how many it kept.
  size_t Restore(const Map& values);
  void Close();
  void Write(std::string_view key, PreferenceValue value);
  // Steps a write statement; a failure is logged with what was tried and on which key.
  bool Run(sqlite3_stmt* statement, std::string_view what, std::optional<std::string_view> key);

  std::filesystem::path file_;
  FolderLock lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  Map values_;
  int refusedWrites_ = 0;
};

}  // namespace engine
