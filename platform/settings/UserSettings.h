#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/settings/Settings.h"

namespace engine {

// The player's own settings.toml in the data folder, over the shipped file: what the
// settings menu changes and what the next start reads back.
class UserSettings {
 public:
  // Throws SettingsError when `settings` cannot be used beyond its kinds (a binding that
  // names no control); it is given the message's file.
  using Check = std::function<void(const Settings& settings)>;

  // Makes Settings::Current() the shipped file with `userFile` (if it exists) over it.
  // A user file that cannot be used leaves the shipped values current and logs one
  // warning naming the file and line; the file stays untouched until Save. A broken
  // shipped file throws SettingsError.
  static void Start(const std::filesystem::path& shipped, const std::filesystem::path& userFile,
                    const Check& check = {});
  // The warning of the last Start, if its user file was refused.
  static const std::optional<std::string>& Problem();

  // Makes `settings` current and writes what differs from the shipped values to the
  // user file, replacing it whole only once the new one is on disk. A refused user file
  // is first kept beside it as settings.toml.broken. False, with `error` set and the
  // file as it was, when it cannot be written.
  static bool Save(const Settings& settings, std::string& error);

  // The shipped values (Settings::Current() before any Start).
  static std::shared_ptr<const Settings> Shipped();
  static std::optional<std::filesystem::path> File();
};

}  // namespace engine
