/*
 * Checks the amounts kept in preferences: the Wallet counters first, then the PlayerPrefsManager
 * values used through property syntax. Nothing is cached between calls, so a value written
 * directly to PlayerPrefs is what the next read or addition starts from. Results are checked in
 * the store too.
 */
#include "game/core/Wallet.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefKeys.h"
#include "tests/game/core/CoreFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;

using WalletTest = CoreFixture;

// Each counter has its own key and goes through the same steps: 0 + 250 gives 250, then 250 - 100
// gives 150. Near the limits, INT_MAX - 10 plus 100 stops at INT_MAX, and INT_MIN + 10 minus 100
// stops at INT_MIN.
TEST_F(WalletTest, ChangesAreSavedAtOnceAndStopAtTheIntegerLimits) {
  struct Counter {
    std::string_view key;
    std::function<int(long long)> add;
  };
  const Counter counters[] = {
      {prefkeys::kCurrentCash, Wallet::AddCash},
      {prefkeys::kDiamond, Wallet::AddDiamonds},
      {prefkeys::kEarnVirtualCurrency, Wallet::AddEarnedTotal},
      {prefkeys::kSpendVirtualCurrency, Wallet::AddSpentTotal},
  };
  for (const Counter& c : counters) {
    SCOPED_TRACE(std::string(c.key));
    EXPECT_EQ(c.add(250), 250) << "absent reads as 0";
    EXPECT_EQ(c.add(-100), 150);
    PlayerPrefs::SetInt(c.key, INT_MAX - 10);
    EXPECT_EQ(c.add(100), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), INT_MAX);
    PlayerPrefs::SetInt(c.key, INT_MIN + 10);
    EXPECT_EQ(c.add(-100), INT_MIN);
  }
}

TEST_F(WalletTest, ReadsWhatOthersWrote) {
  PlayerPrefs::SetInt(prefkeys::kCurrentCash, 600);
  PlayerPrefs::SetInt(prefkeys::kDiamond, 5);
  EXPECT_EQ(Wallet::Cash(), 600);
  EXPECT_EQ(Wallet::Diamonds(), 5);
  // Works from the 600 written directly above, leaving 100.
  Wallet::AddCash(-500);
  EXPECT_EQ(store_->GetInt("CurrentCash"), 100);
}

using PlayerPrefsManagerTest = CoreFixture;

TEST_F(PlayerPrefsManagerTest, CashReads500WhileAbsentAndTheStoredValueOnceWritten) {
  EXPECT_EQ(static_cast<int>(PlayerPrefsManager::CashPref), 500);
  EXPECT_FALSE(store_->HasKey("Cash"));
  PlayerPrefsManager::CashPref = 0;
  EXPECT_EQ(static_cast<int>(PlayerPrefsManager::CashPref), 0);
  EXPECT_EQ(store_->GetInt("Cash", -1), 0);
}

// The compound operators read, add and store in one step. The first starts from the absent
// default, so 500 + 50 stores 550, and taking 600 away then stores -50.
TEST_F(PlayerPrefsManagerTest, RaisingAbsentCashStartsFrom500AndSaturates) {
  PlayerPrefsManager::CashPref += 50;
  EXPECT_EQ(store_->GetInt("Cash"), 550);
  PlayerPrefsManager::CashPref -= 600;
  EXPECT_EQ(store_->GetInt("Cash"), -50);
  PlayerPrefsManager::CashPref = INT_MAX - 1;
  PlayerPrefsManager::CashPref += 10;
  EXPECT_EQ(PlayerPrefsManager::CashPref, INT_MAX);
}

TEST_F(PlayerPrefsManagerTest, EachPropertyIsItsOwnKey) {
  PlayerPrefsManager::ActivityPref = 1;
  PlayerPrefsManager::UnlockedActivityPref = 2;
  PlayerPrefsManager::EnvPref = "Desert";
  PlayerPrefsManager::ModePref = "FreeMode";
  PlayerPrefsManager::CharacterPref = 3;
  PlayerPrefsManager::CashPref = 4;
  PlayerPrefsManager::CarStatus = 5;
  EXPECT_EQ(store_->GetInt("Activity"), 1);
  EXPECT_EQ(store_->GetInt("UnlockedLevel"), 2);
  EXPECT_EQ(store_->GetString("CurrentEnv"), "Desert");
  EXPECT_EQ(store_->GetString("ModePref"), "FreeMode");
  EXPECT_EQ(store_->GetInt("CurrentCharacter"), 3);
  EXPECT_EQ(store_->GetInt("Cash"), 4);
  EXPECT_EQ(store_->GetInt("status"), 5);

  // Converting the property to a string reads its current value; the next check compares without a
  // conversion written out.
  std::string mode = PlayerPrefsManager::ModePref;
  EXPECT_EQ(mode, "FreeMode");
  EXPECT_TRUE(PlayerPrefsManager::ModePref == "FreeMode");
  // CarStatus holds 5, so "Activity" goes from 1 to 5 while the property stays tied to its own
  // key.
  PlayerPrefsManager::ActivityPref = PlayerPrefsManager::CarStatus;
  EXPECT_EQ(store_->GetInt("Activity"), 5) << "assigning copies the value, not the key";
  EXPECT_EQ(PlayerPrefsManager::ActivityPref.key(), "Activity");
}

}  // namespace
}  // namespace game
