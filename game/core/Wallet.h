#pragma once

namespace game {

// Cash, diamonds and the lifetime cash totals, each changed as one read-modify-write of
// the stored value at the moment of the change; nothing is cached. A sum beyond the
// 32-bit range stops at the limit instead of wrapping. Each Add returns the new value.
class Wallet {
 public:
  static int Cash();
  static int AddCash(long long delta);
  static int Diamonds();
  static int AddDiamonds(long long delta);
  // Level rewards ever earned ("EarnVirtualCurrency").
  static int AddEarnedTotal(long long amount);
  // Cash ever spent in the garage ("SpendVirtualCurrency").
  static int AddSpentTotal(long long amount);
};

}  // namespace game
