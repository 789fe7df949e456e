#pragma once

#include <filesystem>

// Loads content/guns.json into the game's gun catalogue: {"diamondPrice": N, "guns":
// [{Details fields...}, ...]}. Each gun is written with the garage record's own field
// names; "weapon" holds the figures the player template's weapon is made from. A
// missing file leaves the catalogue empty; anything broken throws SceneLoadError naming
// the file and the gun.
class GunCatalogueFile {
 public:
  static void Load(const std::filesystem::path& file);
};
