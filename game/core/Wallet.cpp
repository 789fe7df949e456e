/*
 * Forwards each balance and total to PlayerPrefs under its own key, so changes made elsewhere show
 * at the next read. A negative delta spends; the caller must first check that the balance covers
 * it.
 */
#include "game/core/Wallet.h"

#include "game/core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

int Wallet::Cash() { return PlayerPrefs::GetInt(prefkeys::kCurrentCash); }
int Wallet::AddCash(long long delta) { return PlayerPrefs::AddInt(prefkeys::kCurrentCash, delta); }
int Wallet::Diamonds() { return PlayerPrefs::GetInt(prefkeys::kDiamond); }
int Wallet::AddDiamonds(long long delta) { return PlayerPrefs::AddInt(prefkeys::kDiamond, delta); }

// Moves only the running total; the cash itself changes through AddCash.
int Wallet::AddEarnedTotal(long long amount) {
  return PlayerPrefs::AddInt(prefkeys::kEarnVirtualCurrency, amount);
}

int Wallet::AddSpentTotal(long long amount) {
  return PlayerPrefs::AddInt(prefkeys::kSpendVirtualCurrency, amount);
}

}  // namespace game
