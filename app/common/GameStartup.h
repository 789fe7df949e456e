#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

// What both programs do before the first frame: find the content and data folders,
// load the settings (the shipped file with the data folder's settings.toml over it,
// or the shipped file alone, with a warning, when the player's file cannot be used)
// as the current settings, read the build list, register the game's modules and its
// sound clips (ClipCatalogue).
// Throws GamePaths::Error, SettingsError or SceneLoadError with a message naming the
// folder or file.
struct GameStartup {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  std::vector<engine::BuildEntry> buildList;

  static GameStartup Prepare(const std::optional<std::string>& contentOption,
                             const std::optional<std::string>& dataOption, const char* argv0);
};
