#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/GameConstantsLocal.h"

// Every preference key the game keeps, byte for byte as saved games hold them. Game code
// reads and writes them one way, straight through engine::PlayerPrefs, at the moment it
// needs them (AddInt for a change of a count, which stops at the 32-bit limits). A key
// absent from the store reads as 0 or the empty text unless its reader says otherwise.
namespace game::prefkeys {

// Main flow.
inline constexpr std::string_view kCurrentCash = "CurrentCash";
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kSetRewardOnce = "SetRewardOnce";
inline constexpr std::string_view kEarnVirtualCurrency = "EarnVirtualCurrency";
inline constexpr std::string_view kSpendVirtualCurrency = "SpendVirtualCurrency";
inline constexpr std::string_view kUnlockedLevels = "UnlockedLevels";
inline constexpr std::string_view kUnlockedLevelsNightMode = "UnlockedLevelsNightMode";
inline constexpr std::string_view kUnlockedLevelsChiefRescueMode = "UnlockedLevelsChiefRescueMode";
inline constexpr std::string_view kUnlockedLevelsCommandoNightMode =
    "UnlockedLevelsCommandoNightMode";
inline constexpr std::string_view kUnlockedLevelsAirStrikeMode = "UnlockedLevelsAirStrikeMode";
inline constexpr std::string_view kUnlockedLevelsStory = "UnlockedLevelsStory";
inline constexpr std::string_view kAirstrikeMode = "AirstrikeMode";
inline constexpr std::string_view kChiefRescueMode = "ChiefRescueMode";
inline constexpr std::string_view kNightMode = "NightMode";
inline constexpr std::string_view kStoryMode = "StoryMode";
inline constexpr std::string_view kCutshotScene = "CutshotScene";
inline constexpr std::string_view kSelectedVehicle = "SelectedVehicle";
inline constexpr std::string_view kClickRateUS = "ClickRateUS";
inline constexpr std::string_view kCheckRateUS = "CheckRateUS";
inline constexpr std::string_view kPolicy = "POLICY";

// Second flow. "Cash" is its own coins (500 while absent, PlayerPrefsManager::CashPref),
// kept apart from the main flow's "CurrentCash": the character-select flow is a separate
// game with its own prices and rewards, and neither flow may spend the other's money.
inline constexpr std::string_view kCash = "Cash";
inline constexpr std::string_view kActivity = "Activity";
inline constexpr std::string_view kUnlockedLevel = "UnlockedLevel";
inline constexpr std::string_view kModePref = "ModePref";
inline constexpr std::string_view kCurrentCharacter = "CurrentCharacter";
inline constexpr std::string_view kSensitivity = "Sensitivity";
inline constexpr std::string_view kCurrentEnv = "CurrentEnv";
inline constexpr std::string_view kStatus = "status";

// What is kept per gun, under the gun's name followed by a fixed suffix.
enum class GunPref {
  Owned,  // the bare name
  Scope,
  Range,
  Stability,
  Magzine,
  Damage,
  Silencer,
  SilencerEnable,
  SelectedTexturePref,
};

// Level progress of a mode: the count of its levels cleared in order. None for a value
// outside the six modes.
std::optional<std::string_view> ProgressKey(GameConstantsLocal::Mode mode);
// The flag that unlocks a mode. Day is always open and CommandoNight is never unlocked
// by progress, so neither has one.
std::optional<std::string_view> ModeUnlockKey(GameConstantsLocal::Mode mode);

std::string GunKey(std::string_view gun, GunPref pref);
// Ownership of skin `skin` of a gun; skin 0 is always owned and has no key.
std::optional<std::string> GunSkinKey(std::string_view gun, int skin);
// Ownership of character `index` in the second flow.
std::string CharacterKey(int index);

}  // namespace game::prefkeys
