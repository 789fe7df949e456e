/*
 * Checks what opening a preference store does with a database it cannot read. The cases first
 * leave a damaged or foreign file in a folder, then open a store there and look at three things:
 * the old bytes kept under a new name, the warning logged, and the contents of the fresh store. A
 * single unreadable row is treated apart, as the other keys must be carried over. The helpers work
 * on the raw files, so any real store they touch has to be closed first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/platform/prefs/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Edits the database behind the store's back, through a connection of its own. A failed ASSERT
// leaves only this helper, not the test that called it.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough values to fill several pages, closed cleanly.
void WriteRealStore(const fs::path& dir) {
  // Goes out of scope on return, which closes the database before the caller cuts the file.
  auto store = PreferenceStore::Open(dir);
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

void Truncate(const fs::path& file, size_t size) { fs::resize_file(file, size); }

// With companions=false, only the set-aside databases, not their -wal/-shm files.
std::vector<fs::path> SetAsideFiles(const fs::path& dir, bool companions = false) {
  std::vector<fs::path> found;
  for (auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("prefs.db.broken-") && (companions || !companion))
      found.push_back(entry.path());
  }
  // directory_iterator promises no particular order.
  std::sort(found.begin(), found.end());
  return found;
}

struct BrokenCase {
  const char* name;
  // Gets an empty folder and the path where the store expects its database, and leaves the broken
  // file there.
  std::function<void(const fs::path& dir, const fs::path& file)> make;
};

class BrokenStoreTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenStoreTest, IsSetAsideUnchangedAndAFreshStoreStarts) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.db";
  GetParam().make(folder.Path(), file);
  const std::string original = ReadFile(file);

  // Starts after the file is made, since some cases open a real store to make it and only the open
  // under test may be counted here.
  LogCapture log;
  auto store = PreferenceStore::Open(folder.Path());
  EXPECT_TRUE(store->Entries().empty());

  std::vector<fs::path> aside = SetAsideFiles(folder.Path());
  ASSERT_EQ(aside.size(), 1u) << "the broken file must be kept under one new name";
  EXPECT_EQ(ReadFile(aside[0]), original);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_THAT(log.Lines()[0].text,
              HasSubstr("preference store " + file.string() + " could not be read"));
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("set aside as " + aside[0].string()));

  store->SetInt("CurrentCash", 42);
  // Closes the store before the next open, which is refused while another store has the folder in
  // use.
  store.reset();
  log.Clear();
  store = PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetInt("CurrentCash"), 42);
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStoreTest,
    ::testing::Values(
        BrokenCase{"Garbage",
                   [](auto&, auto& file) { WriteFile(file, std::string(5000, '\x5a')); }},
        BrokenCase{"ShortGarbage", [](auto&, auto& file) { WriteFile(file, "not a store"); }},
        BrokenCase{"TruncatedToHalf",
                   [](auto& dir, auto& file) {
                     WriteRealStore(dir);
                     // Leaves the header whole but loses the pages in the second half.
                     Truncate(file, fs::file_size(file) / 2);
                   }},
        BrokenCase{"TruncatedInTheHeader",
                   [](auto& dir, auto& file) {
                     WriteRealStore(dir);
                     // SQLite's file header is 100 bytes long, so a length of 60 cuts into it.
                     Truncate(file, 60);
                   }},
        BrokenCase{
            "PrefsTableWithOtherColumns",
            [](auto&, auto& file) { Sql(file, "CREATE TABLE prefs(name TEXT, score INTEGER)"); }},
        BrokenCase{"AnotherProgramsDatabase",
                   [](auto&, auto& file) {
                     Sql(file, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)");
                   }},
        BrokenCase{"ValueOfTheWrongKind",
                   [](auto& dir, auto& file) {
                     // The temporary store is destroyed at the end of this statement, before Sql
                     // opens the file.
                     PreferenceStore::Open(dir)->SetInt("CurrentCash", 5);
                     Sql(file, "UPDATE prefs SET value = 'lots' WHERE key = 'CurrentCash'");
                   }},
        BrokenCase{"IntegerOutOfRange",
                   [](auto& dir, auto& file) {
                     PreferenceStore::Open(dir)->SetInt("CurrentCash", 5);
                     // 4294967296 is 2 to the power of 32, too large for an int; a read that
                     // merely kept the low 32 bits would give 0.
                     Sql(file, "UPDATE prefs SET value = 4294967296 WHERE key = 'CurrentCash'");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// One broken row costs that key only: the file is still set aside as found, and every
// key that reads goes on in the fresh store.
TEST(BrokenRowTest, TheReadableKeysAreKept) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.db";
  {
    auto store = PreferenceStore::Open(folder.Path());
    store->SetInt("CurrentCash", 900);
    store->SetFloat("Sensitivity", 0.5f);
    store->SetString("ModePref", "GamePlay");
    store->SetInt("Diamond", 3);
  }
  // One of the four keys now holds text where a number belongs, so three remain to be carried
  // over.
  Sql(file, "UPDATE prefs SET value = 'lots' WHERE key = 'Diamond'");
  const std::string original = ReadFile(file);

  LogCapture log;
  auto store = PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetInt("CurrentCash"), 900);
  EXPECT_EQ(store->GetFloat("Sensitivity"), 0.5f);
  EXPECT_EQ(store->GetString("ModePref"), "GamePlay");
  EXPECT_FALSE(store->HasKey("Diamond"));
  std::vector<fs::path> aside = SetAsideFiles(folder.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), original);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("with the 3 keys that could be read"));

  store.reset();
  store = PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetInt("CurrentCash"), 900) << "kept on disk, not only in memory";
}

TEST(BrokenStoreCompanionTest, JournalFilesMoveWithTheBrokenFileAndNamesNeverClash) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.db";
  for (int round = 0; round < 2; ++round) {
    WriteFile(file, "garbage " + std::to_string(round));
    WriteFile(folder.Path() / "prefs.db-wal", "wal " + std::to_string(round));
    WriteFile(folder.Path() / "prefs.db-shm", "shm " + std::to_string(round));
    // The returned store is destroyed at once, leaving a fresh prefs.db that the next round
    // overwrites with garbage.
    PreferenceStore::Open(folder.Path());
  }
  // Each set-aside database keeps its own companions, under its own name, even when two
  // are set aside within the same second.
  std::vector<fs::path> aside = SetAsideFiles(folder.Path());
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> rounds;
  for (auto& path : aside) {
    // What follows the prefix is the round number, which the companions of this file must share.
    std::string round = ReadFile(path).substr(std::string("garbage ").size());
    rounds.insert(round);
    EXPECT_EQ(ReadFile(path.string() + "-wal"), "wal " + round);
    EXPECT_EQ(ReadFile(path.string() + "-shm"), "shm " + round);
  }
  EXPECT_EQ(rounds, (std::set<std::string>{"0", "1"}));
  // Two databases, each with its -wal and -shm file.
  EXPECT_EQ(SetAsideFiles(folder.Path(), true).size(), 6u);
}

}  // namespace
}  // namespace engine
