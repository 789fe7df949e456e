/*
 * Checks PlayerPrefsManager's accessors against the store beneath them. Values go in through the
 * setters and are read back both through the getters and under the raw saved key names, so a wrong
 * key cannot hide behind a matching getter and setter. The fixture gives each test an empty store,
 * which makes an absent key the starting state.
 */
#include "game/core/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/game/core/CoreFixture.h"

namespace game {
namespace {

using PlayerPrefsManagerTest = CoreFixture;

TEST_F(PlayerPrefsManagerTest, CashReads500WhileAbsentAndTheStoredValueOnceWritten) {
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 500);
  // The 500 is supplied by the getter; reading it must not create the key.
  EXPECT_FALSE(store_->HasKey("Cash"));
  PlayerPrefsManager::SetCashPref(0);
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 0);
  EXPECT_EQ(store_->GetInt("Cash", -1), 0);
}

// From the absent default, 500 + 50 stores 550, and 550 - 600 stores -50, so cash is not held at
// zero.
TEST_F(PlayerPrefsManagerTest, RaisingAbsentCashStartsFrom500AndSaturates) {
  EXPECT_EQ(PlayerPrefsManager::AddCashPref(50), 550);
  EXPECT_EQ(store_->GetInt("Cash"), 550);
  PlayerPrefsManager::AddCashPref(-600);
  EXPECT_EQ(store_->GetInt("Cash"), -50);
  PlayerPrefsManager::SetCashPref(INT_MAX - 1);
  EXPECT_EQ(PlayerPrefsManager::AddCashPref(10), INT_MAX);
  EXPECT_EQ(store_->GetInt("CurrentCash", -1), -1) << "the main flow's cash is another key";
}

// All the setters run before the first check, each with a different value, so two properties
// sharing a key would overwrite one another and fail.
TEST_F(PlayerPrefsManagerTest, EachPropertyIsItsOwnKey) {
  PlayerPrefsManager::SetActivityPref(1);
  PlayerPrefsManager::SetUnlockedActivityPref(2);
  PlayerPrefsManager::SetEnvPref("Desert");
  PlayerPrefsManager::SetModePref("FreeMode");
  PlayerPrefsManager::SetCharacterPref(3);
  PlayerPrefsManager::SetCashPref(4);
  PlayerPrefsManager::SetCarStatus(5);
  EXPECT_EQ(store_->GetInt("Activity"), 1);
  EXPECT_EQ(store_->GetInt("UnlockedLevel"), 2);
  EXPECT_EQ(store_->GetString("CurrentEnv"), "Desert");
  EXPECT_EQ(store_->GetString("ModePref"), "FreeMode");
  EXPECT_EQ(store_->GetInt("CurrentCharacter"), 3);
  EXPECT_EQ(store_->GetInt("Cash"), 4);
  EXPECT_EQ(store_->GetInt("status"), 5);
  EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 1);
  EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), 2);
  EXPECT_EQ(PlayerPrefsManager::EnvPref(), "Desert");
  EXPECT_EQ(PlayerPrefsManager::ModePref(), "FreeMode");
  EXPECT_EQ(PlayerPrefsManager::CharacterPref(), 3);
  EXPECT_EQ(PlayerPrefsManager::CarStatus(), 5);
}

}  // namespace
}  // namespace game
