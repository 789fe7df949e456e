/*
 * Checks the preference store's values, arithmetic, deletions and ways of refusing to open. Many
 * tests write through one store, close it and open the same folder again, so that a result is
 * proved on disk and not only in memory. Only one store may have a folder open at a time, which
 * sets the order of calls throughout: the old store must be destroyed before the next open.
 * Failures to open arrive as StoreError, while a write refused during play is counted and leaves
 * the old value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreError.h"
#include "tests/platform/prefs/TempFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Destroys the current store before opening the next. Assigning the result of Open directly to
  // store_ would open the second store while the first still holds the folder, and that is
  // refused.
  std::unique_ptr<PreferenceStore> Reopen() {
    store_.reset();
    return PreferenceStore::Open(folder_.Path());
  }

  TempFolder folder_;
  // Declared after folder_, so the folder exists before the store opens in it and the store closes
  // before the folder object is destroyed.
  std::unique_ptr<PreferenceStore> store_ = PreferenceStore::Open(folder_.Path());
};

// Values that tend to get lost on the way through SQL: limits, signed zero, NaN,
// empty and binary text, quotes that would break formatted SQL.
TEST_F(PreferenceStoreTest, EveryKindRoundTripsInMemoryAndAfterReopen) {
  const float kNan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<std::string, int>> ints = {
      {"CurrentCash", 1250}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"", -1}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"Sensitivity", 0.1f},
      {"negZero", -0.0f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"big", std::numeric_limits<float>::max()},
      {"nan", kNan}};
  // The text with a NUL byte is built with its length, since a plain literal would end at the NUL.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"ModePref", "FreeMode"},
      {"empty", ""},
      {"unicode", "h\xC3\xA9llo \xE2\x9C\x93"},
      {"nul", std::string("a\0b", 3)},
      {"x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --"},
      {"long", std::string(100000, 'z')}};
  for (auto& [key, value] : ints) store_->SetInt(key, value);
  for (auto& [key, value] : floats) store_->SetFloat(key, value);
  for (auto& [key, value] : texts) store_->SetString(key, value);

  // The first pass reads the store that took the writes; the reopen at its end makes the second
  // pass read what reached the disk.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
    // No value in the lists is 7, so a lost key cannot pass for a stored one.
    for (auto& [key, value] : ints) EXPECT_EQ(store_->GetInt(key, 7), value) << key;
    for (auto& [key, value] : floats) {
      float stored = store_->GetFloat(key, 7);
      // NaN is unequal even to itself, so EXPECT_EQ could not check it.
      if (std::isnan(value)) {
        EXPECT_TRUE(std::isnan(stored)) << key;
      } else {
        // -0.0 compares equal to 0.0; only the sign bit shows whether the sign was kept.
        EXPECT_EQ(std::signbit(stored), std::signbit(value)) << key;
        EXPECT_EQ(stored, value) << key;
      }
    }
    for (auto& [key, value] : texts) EXPECT_EQ(store_->GetString(key, "?"), value) << key;
    // 5 + 6 + 6 = 17 entries, as no key occurs twice.
    EXPECT_EQ(store_->Entries().size(), ints.size() + floats.size() + texts.size());
    store_ = Reopen();
  }
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheDefault) {
  EXPECT_FALSE(store_->HasKey("Cash"));
  EXPECT_EQ(store_->GetInt("Cash"), 0);
  EXPECT_EQ(store_->GetInt("Cash", 500), 500);
  EXPECT_EQ(store_->GetFloat("Sensitivity", 1.5f), 1.5f);
  EXPECT_EQ(store_->GetString("ModePref"), "");
  EXPECT_EQ(store_->GetString("ModePref", "GamePlay"), "GamePlay");
}

// A value read as another kind than it holds reads as the default, as if absent,
// and keeps its kind through a reopen.
TEST_F(PreferenceStoreTest, ReadingAnotherKindGivesTheDefault) {
  store_->SetInt("int", 12);
  store_->SetFloat("float", 2.5f);
  // Looks like a number, but reading it as an int must still give the default and not 12.
  store_->SetString("text", "12");
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(store_->GetFloat("int", -1), -1);
    EXPECT_EQ(store_->GetString("int", "d"), "d");
    EXPECT_EQ(store_->GetInt("float", -1), -1);
    EXPECT_EQ(store_->GetString("float", "d"), "d");
    EXPECT_EQ(store_->GetInt("text", -1), -1);
    EXPECT_EQ(store_->GetFloat("text", -1), -1);
    EXPECT_TRUE(store_->HasKey("int") && store_->HasKey("float") && store_->HasKey("text"));
    store_ = Reopen();
  }
  // A write of another kind replaces the value and its kind.
  store_->SetFloat("int", 0.5f);
  store_ = Reopen();
  EXPECT_EQ(store_->GetInt("int", -1), -1);
  EXPECT_EQ(store_->GetFloat("int"), 0.5f);
}

TEST_F(PreferenceStoreTest, AddIntSaturatesInsteadOfWrapping) {
  struct Case {
    int start;
    long long delta;
    int expected;
  };
  // INT_MAX + LLONG_MIN still fits in 64 bits and is clamped afterwards, whereas 5 + LLONG_MAX has
  // to be caught before or during the addition.
  const Case cases[] = {
      {100, -30, 70},           {INT_MAX - 1, 5, INT_MAX},     {INT_MIN + 1, -5, INT_MIN},
      {5, LLONG_MAX, INT_MAX},  // the sum itself overflows 64 bits
      {-5, LLONG_MIN, INT_MIN}, {INT_MAX, LLONG_MIN, INT_MIN}, {INT_MIN, LLONG_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    store_->SetInt("CurrentCash", c.start);
    EXPECT_EQ(store_->AddInt("CurrentCash", c.delta), c.expected) << c.start << " + " << c.delta;
    EXPECT_EQ(store_->GetInt("CurrentCash"), c.expected);
  }
  store_ = Reopen();
  // The last row left INT_MAX, which shows that the clamped value is also the one saved.
  EXPECT_EQ(store_->GetInt("CurrentCash"), INT_MAX);
}

TEST_F(PreferenceStoreTest, AddIntStartsFromTheDefaultWhenAbsentOrOfAnotherKind) {
  EXPECT_EQ(store_->AddInt("Cash", -100, 500), 400);
  store_->SetString("label", "7");
  // The text "7" is not taken as a number: the sum starts from the default 0 and gives 1, not 8.
  EXPECT_EQ(store_->AddInt("label", 1), 1);
  store_ = Reopen();
  EXPECT_EQ(store_->GetInt("Cash"), 400);
  EXPECT_EQ(store_->GetInt("label"), 1);
}

TEST_F(PreferenceStoreTest, DeletionsLastAndEntriesAreSortedWithKinds) {
  store_->SetInt("b", 1);
  store_->SetFloat("a", 0.25f);
  store_->SetString("c", "x");
  store_->SetInt("gone", 3);
  store_->DeleteKey("gone");
  // Deleting an absent key is allowed and changes nothing.
  store_->DeleteKey("never-there");
  store_ = Reopen();
  EXPECT_FALSE(store_->HasKey("gone"));
  // Written in the order b, a, c and expected back in the order of the keys.
  std::vector<PreferenceEntry> entries = store_->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].kind, PreferenceKind::Float);
  EXPECT_EQ(entries[0].Text(), "0.25");
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_EQ(entries[1].kind, PreferenceKind::Int);
  EXPECT_EQ(entries[1].Text(), "1");
  EXPECT_EQ(entries[2].kind, PreferenceKind::String);
  EXPECT_EQ(entries[2].Text(), "x");

  store_->DeleteAll();
  store_ = Reopen();
  EXPECT_TRUE(store_->Entries().empty());
}

TEST_F(PreferenceStoreTest, SecondOpenOnTheSameFolderIsRefusedAndTheFirstKeepsWorking) {
  store_->SetInt("CurrentCash", 10);
  try {
    PreferenceStore::Open(folder_.Path());
    FAIL() << "a second store opened on a folder in use";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr("is in use by another running game"));
    EXPECT_THAT(error.what(), HasSubstr(folder_.Path().string()));
  }
  // The refused open must not have disturbed the first store: 10 + 5 = 15.
  EXPECT_EQ(store_->AddInt("CurrentCash", 5), 15);
  store_ = Reopen();
  EXPECT_EQ(store_->GetInt("CurrentCash"), 15);
}

// The lock is the store file itself: no other file in the folder can be deleted to let
// a second game in.
TEST_F(PreferenceStoreTest, NoFileBesideTheStoreCanBeDeletedToLetASecondGameIn) {
  store_->SetInt("CurrentCash", 10);
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    // Spares the names that begin with prefs.db, which includes the database's -wal and -shm
    // files.
    if (!entry.path().filename().string().starts_with("prefs.db")) std::filesystem::remove(entry.path());
  }
  EXPECT_THROW(PreferenceStore::Open(folder_.Path()), StoreError);
  EXPECT_EQ(store_->AddInt("CurrentCash", 5), 15);
}

// A store file left read-only (one run with sudo) would take no write all session.
TEST(PreferenceStoreOpenTest, AReadOnlyStoreFileIsRefused) {
  TempFolder folder;
  // The temporary store closes at the end of the statement, so the open below fails for the
  // read-only file and not for a folder in use.
  PreferenceStore::Open(folder.Path())->SetInt("CurrentCash", 10);
  const auto file = folder.Path() / "prefs.db";
  ReadOnlyFile readOnly(file);
  if (!readOnly.ok()) GTEST_SKIP() << "cannot make a file read-only here";
  try {
    PreferenceStore::Open(folder.Path());
    FAIL() << "opened a store that cannot be written";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr("the preference store " + file.string() + " is read-only"));
  }
}

// A disk that refuses writes during play (full, or the log made read-only from outside)
// loses no saved value and is counted, so that the game can tell the player.
TEST(PreferenceStoreOpenTest, WritesTheDiskRefusesAreCountedAndChangeNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "an open file is made unwritable only by root's immutable flag";
  TempFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  store->SetInt("CurrentCash", 10);
  EXPECT_EQ(store->refusedWrites(), 0);
  {
    // The open store's writes go to the -wal file, so making that one unwritable is enough to have
    // them refused.
    ReadOnlyFile wal(folder.Path() / "prefs.db-wal");
    if (!wal.ok()) GTEST_SKIP() << "cannot make a file read-only here";
    engine::LogCapture log;
    store->SetInt("CurrentCash", 20);
    // The refused addition returns 0, the value an absent key still has, and not the sum 1.
    EXPECT_EQ(store->AddInt("Diamond", 1), 0);
    EXPECT_EQ(store->refusedWrites(), 2);
    EXPECT_EQ(store->GetInt("CurrentCash"), 10);
  }
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(folder.Path())->GetInt("CurrentCash"), 10);
}

TEST(PreferenceStoreOpenTest, CreatesAMissingFolder) {
  TempFolder folder;
  auto nested = folder.Path() / "a" / "b";
  PreferenceStore::Open(nested)->SetInt("k", 1);
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
  // Works because the store created above was a temporary and has already released the folder.
  EXPECT_EQ(PreferenceStore::Open(nested)->GetInt("k"), 1);
}

TEST(PreferenceStoreOpenTest, AFolderThatCannotBeCreatedIsAStoreError) {
  TempFolder folder;
  std::ofstream(folder.Path() / "file") << "x";
  // A path below a regular file cannot be created, whatever the user's rights.
  auto inside = folder.Path() / "file" / "prefs";
  try {
    PreferenceStore::Open(inside);
    FAIL() << "opened a store below a regular file";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr(inside.string()));
  }
}

}  // namespace
}  // namespace engine
