#pragma once

#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// The static door game code goes through: PlayerPrefs::GetInt("CurrentCash"). It
// forwards to the store bound with Bind. With none bound, reads give the default and
// each write is dropped with one logged error line; AddInt then returns `def`, the
// value a read would give.
class PlayerPrefs {
 public:
  // nullptr unbinds. A store that is destroyed while bound unbinds itself.
  static void Bind(PreferenceStore* store);
  static PreferenceStore* Bound();

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int AddInt(std::string_view key, long long delta, int def = 0);
};

}  // namespace engine
