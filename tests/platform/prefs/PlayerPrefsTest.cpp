/*
 * Checks the static PlayerPrefs facade with and without a store behind it. Unbound, reads quietly
 * give the caller's default, while writes are dropped with an error each. Bound, calls go through
 * to the store, which the test still owns, until its destruction ends the binding.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/platform/prefs/TempFolder.h"

namespace engine {
namespace {

TEST(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndEachWriteLogsOneError) {
  // The binding is static, so this clears whatever an earlier test may have left.
  PlayerPrefs::Bind(nullptr);
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("Cash", 500), 500);
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("ModePref", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_TRUE(log.Lines().empty());

  PlayerPrefs::SetInt("CurrentCash", 1);
  PlayerPrefs::SetFloat("Sensitivity", 1);
  PlayerPrefs::SetString("ModePref", "GamePlay");
  // The default comes back unchanged, 7 and not 107, because nothing was added.
  EXPECT_EQ(PlayerPrefs::AddInt("CurrentCash", 100, 7), 7);
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "PlayerPrefs: no preference store bound; the write of \"CurrentCash\" was dropped");
}

TEST(PlayerPrefsTest, ForwardsToTheBoundStoreUntilItGoes) {
  TempFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  PlayerPrefs::Bind(store.get());
  PlayerPrefs::SetInt("CurrentCash", 100);
  EXPECT_EQ(PlayerPrefs::AddInt("CurrentCash", -40), 60);
  PlayerPrefs::SetFloat("Sensitivity", 0.75f);
  PlayerPrefs::SetString("ModePref", "FreeMode");
  EXPECT_EQ(store->GetInt("CurrentCash"), 60);
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("ModePref"), "FreeMode");
  EXPECT_TRUE(PlayerPrefs::HasKey("ModePref"));

  // A destroyed store must not stay reachable through the facade.
  store.reset();
  EXPECT_EQ(PlayerPrefs::Bound(), nullptr);
  // Gives the default, not the 60 that was saved.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentCash"), 0);
}

}  // namespace
}  // namespace engine
