/*
 * Gives typed access to saved player preferences, with each getter and setter pair sharing one key
 * from prefkeys. Nothing is cached here, so every call goes to PlayerPrefs, and all methods are
 * static and need no instance.
 */
#include "game/core/PlayerPrefsManager.h"

#include "game/core/PrefKeys.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

ENGINE_DEFINE_COMPONENT(PlayerPrefsManager, engine::Component)

void PlayerPrefsManager::Reflect(engine::TypeBuilder<PlayerPrefsManager>&) {}

int PlayerPrefsManager::ActivityPref() { return PlayerPrefs::GetInt(prefkeys::kActivity); }
void PlayerPrefsManager::SetActivityPref(int value) { PlayerPrefs::SetInt(prefkeys::kActivity, value); }
// Activity and unlocked level have separate keys, so setting one leaves the other alone.
int PlayerPrefsManager::UnlockedActivityPref() { return PlayerPrefs::GetInt(prefkeys::kUnlockedLevel); }
void PlayerPrefsManager::SetUnlockedActivityPref(int value) { PlayerPrefs::SetInt(prefkeys::kUnlockedLevel, value); }
std::string PlayerPrefsManager::EnvPref() { return PlayerPrefs::GetString(prefkeys::kCurrentEnv); }
void PlayerPrefsManager::SetEnvPref(const std::string& value) { PlayerPrefs::SetString(prefkeys::kCurrentEnv, value); }
std::string PlayerPrefsManager::ModePref() { return PlayerPrefs::GetString(prefkeys::kModePref); }
void PlayerPrefsManager::SetModePref(const std::string& value) { PlayerPrefs::SetString(prefkeys::kModePref, value); }
int PlayerPrefsManager::CharacterPref() { return PlayerPrefs::GetInt(prefkeys::kCurrentCharacter); }
void PlayerPrefsManager::SetCharacterPref(int value) { PlayerPrefs::SetInt(prefkeys::kCurrentCharacter, value); }
// A player with no saved cash reads as having kStartingCash; the default is passed on reading and
// is not stored by this call.
int PlayerPrefsManager::CashPref() { return PlayerPrefs::GetInt(prefkeys::kCash, kStartingCash); }
void PlayerPrefsManager::SetCashPref(int value) { PlayerPrefs::SetInt(prefkeys::kCash, value); }
// Takes the same default as CashPref, so a first change counts from the starting cash and not from
// zero. A negative delta spends.
int PlayerPrefsManager::AddCashPref(long long delta) { return PlayerPrefs::AddInt(prefkeys::kCash, delta, kStartingCash); }
int PlayerPrefsManager::CarStatus() { return PlayerPrefs::GetInt(prefkeys::kStatus); }
void PlayerPrefsManager::SetCarStatus(int value) { PlayerPrefs::SetInt(prefkeys::kStatus, value); }

}  // namespace game
