#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// The second flow's typed doors to its keys, each a direct read or write of one key,
// as game code reads and writes every preference: straight through PlayerPrefs.
//
// "Cash" (CashPref) is the second flow's own coins and "CurrentCash" the main flow's
// cash: the two flows are separate games with separate economies (500 coins to start
// here, none there), so neither spends or earns the other's.
class PlayerPrefsManager : public engine::Component {
  ENGINE_COMPONENT(PlayerPrefsManager)
 public:
  static constexpr int kStartingCash = 500;

  static int ActivityPref();
  static void SetActivityPref(int value);
  static int UnlockedActivityPref();
  static void SetUnlockedActivityPref(int value);
  static std::string EnvPref();
  static void SetEnvPref(const std::string& value);
  static std::string ModePref();
  static void SetModePref(const std::string& value);
  static int CharacterPref();
  static void SetCharacterPref(int value);
  // kStartingCash while "Cash" is absent.
  static int CashPref();
  static void SetCashPref(int value);
  // One saved read-modify-write from CashPref, stopping at the 32-bit limits; the new
  // value.
  static int AddCashPref(long long delta);
  static int CarStatus();
  static void SetCarStatus(int value);
};

}  // namespace game
