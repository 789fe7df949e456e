#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

// Where the game, windowed or headless, finds its content and keeps the player's data.
class GamePaths {
 public:
  // A folder that cannot be used; the message says which and why.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // --content DIR, else $COMMANDO_CONTENT_DIR, else content/ beside the program, else
  // ../share/commando/content from the program's folder (an installed layout). The
  // folder must hold settings.toml.
  static std::filesystem::path ContentDir(const std::optional<std::string>& option, const char* argv0);
  // --data-dir DIR, else $XDG_DATA_HOME/commando, else ~/.local/share/commando.
  static std::filesystem::path DataDir(const std::optional<std::string>& option);
};
