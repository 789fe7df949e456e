#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings/SettingKind.h"
#include "platform/settings/SettingsError.h"

namespace engine {

// Web addresses, ad identifiers and a few timings, read from the TOML file shipped in
// content/ and optionally overridden by a user file. The shipped file defines every key
// and its kind; a user file may only give existing keys a new value of the same kind
// (a float key also takes an integer). Keys are dotted paths: "web.privacy_policy".
//
// Every problem is a SettingsError naming file, line and key. Reading a key the shipped
// file lacks is a programming error and throws too.
class Settings {
 public:
  static Settings Load(const std::filesystem::path& shipped,
                       const std::optional<std::filesystem::path>& user);
  // `name` stands for the file in messages.
  static Settings FromString(std::string_view text, std::string_view name);
  // A copy with the overrides of a user file's text applied.
  Settings WithOverrides(std::string_view text, std::string_view name) const;

  std::string GetString(std::string_view key) const;
  int64_t GetInt(std::string_view key) const;
  // Integer keys read as floats too.
  double GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::vector<std::string> GetStrings(std::string_view key) const;

  // Give an existing key a new value of its own kind; a missing key or another kind
  // throws SettingsError.
  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int64_t value);
  void SetFloat(std::string_view key, double value);
  void SetBool(std::string_view key, bool value);
  void SetStrings(std::string_view key, std::vector<std::string> value);

  // A user file's text that turns `base` into these settings: every value that differs,
  // in its table.
  std::string DifferencesFrom(const Settings& base) const;

  std::optional<SettingKind> KindOf(std::string_view key) const;
  // A problem with the value of `key` that its reader found, placed as the parser's own
  // are: "settings.toml:12: input.x: what", at the file and line that set the value.
  SettingsError ErrorAt(std::string_view key, std::string_view what) const;
  std::vector<std::string> Keys() const;

  // The instance game code reads at the moment it needs a value. Until one is set (or
  // after SetCurrent(nullptr)) it is loaded once from ContentDir()/settings.toml with
  // no user file; that load throws SettingsError if the file is missing or broken.
  static void SetCurrent(std::shared_ptr<const Settings> settings);
  static std::shared_ptr<const Settings> Current();
  // Where Current() finds the shipped file: the folder set here, else the environment
  // variable COMMANDO_CONTENT_DIR, else "content" in the working directory.
  static void SetContentDir(std::optional<std::filesystem::path> dir);
  static std::filesystem::path ContentDir();

 private:
  // Alternatives in the order of SettingKind.
  using Value = std::variant<std::string, int64_t, double, bool, std::vector<std::string>>;

  const Value& Find(std::string_view key, SettingKind wanted) const;
  void Replace(std::string_view key, Value value);

  std::string shippedName_;
  std::map<std::string, Value, std::less<>> values_;
  // Where each value was last set: file and line.
  std::map<std::string, std::pair<std::string, uint32_t>, std::less<>> origins_;
  // Tables of the shipped file ("web", "ads.sdk"): a user file may open them.
  std::set<std::string, std::less<>> tables_;

  friend class SettingsReader;
};

}  // namespace engine
