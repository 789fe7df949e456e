#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/contentcheck/ContentFault.h"
#include "platform/core/SceneManager.h"

namespace engine {
class Engine;
}

// What the game expects of its scene content and cannot see for itself until a player
// trips on it: every scene loads (references, components, fields, clips), every asset a
// component names is in its catalogue, every timeline signal and animation event reaches
// an operation, the mission scene holds what each level of each mode needs (see
// MissionContentCheck) and an activity level what each of its levels needs (see
// ActivityContentCheck). The game's modules and catalogues must be registered first
// (GameStartup::Prepare).
class ContentChecker {
 public:
  // Reads the names of content/clips.json, materials.json, textures.json and sprites.json.
  explicit ContentChecker(const std::filesystem::path& contentDir);

  // Each scene of the build list on an engine of its own, as a fresh start loads it,
  // with its preferences in `dataDir`.
  std::vector<ContentFault> CheckBuildList(const std::vector<engine::BuildEntry>& list,
                                           const std::filesystem::path& dataDir) const;
  // The scene loaded in `engine`; `scene` names it in the faults.
  std::vector<ContentFault> CheckScene(engine::Engine& engine, const std::string& scene) const;

 private:
  std::filesystem::path contentDir_;
  std::set<std::string> clips_;
  std::set<std::string> materials_;
  std::set<std::string> pictures_;  // textures and sprites
};
