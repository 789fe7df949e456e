#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A settings file that cannot be used, or a read of a key the shipped file does not
// define. The message names the file, the line and the key: "settings.toml:12: web.x: ...".
class SettingsError : public std::runtime_error {
 public:
  explicit SettingsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
