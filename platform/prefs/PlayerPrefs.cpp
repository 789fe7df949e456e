/*
 * Forwards static calls to one process-wide store pointer, which is null until Bind sets it. Reads
 * test the pointer themselves and fall back to the caller's default without logging, while writes
 * go through Writer, which logs when no store is bound. The pointer does not own the store.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {
namespace {

// Not guarded by a lock, so Bind must not run while another thread uses PlayerPrefs.
PreferenceStore* gStore = nullptr;

// Returns the bound store, or logs the dropped write and returns nullptr.
PreferenceStore* Writer(std::string_view key) {
  if (!gStore) {
    Log::Error("PlayerPrefs: no preference store bound; the write of \"" + std::string(key) +
               "\" was dropped");
  }
  return gStore;
}

}  // namespace

void PlayerPrefs::Bind(PreferenceStore* store) { gStore = store; }
PreferenceStore* PlayerPrefs::Bound() { return gStore; }

int PlayerPrefs::GetInt(std::string_view key, int def) {
  return gStore ? gStore->GetInt(key, def) : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  return gStore ? gStore->GetFloat(key, def) : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return gStore ? gStore->GetString(key, def) : std::string(def);
}

bool PlayerPrefs::HasKey(std::string_view key) { return gStore && gStore->HasKey(key); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (auto* store = Writer(key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (auto* store = Writer(key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (auto* store = Writer(key)) store->SetString(key, value);
}

int PlayerPrefs::AddInt(std::string_view key, long long delta, int def) {
  // With no store bound nothing is added: delta 5 with def 2 returns 2, not 7.
  auto* store = Writer(key);
  return store ? store->AddInt(key, delta, def) : def;
}

}  // namespace engine
