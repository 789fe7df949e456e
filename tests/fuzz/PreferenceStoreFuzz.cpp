// A fuzzed file in place of prefs.db: the store opens (setting the file aside when it is
// not a readable store), takes a write, and opens again with that write kept; or it
// refuses with a StoreError. Never a crash, never a lost write after a successful open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  const auto dir = fuzz::Folder().Path() / "store";
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  fuzz::Folder().Write("store/prefs.db", data, size);
  try {
    auto store = engine::PreferenceStore::Open(dir);
    store->SetInt("fuzz", 7);
    const bool saved = store->GetInt("fuzz") == 7;
    store.reset();
    if (saved && engine::PreferenceStore::Open(dir)->GetInt("fuzz") != 7) std::abort();
  } catch (const engine::StoreError&) {
  }
  return 0;
}
