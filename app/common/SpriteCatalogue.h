#pragma once

#include <filesystem>

// The interface's pictures by name, from content/sprites.json:
//   {"sprites": [{"name": "hitmarker", "file": "sprites/hitmarker.png"}, ...]}
// Images name them by "sprite"; one without an entry draws as its plain colour. A
// missing catalogue adds nothing; a broken one throws SceneLoadError naming the file
// and the entry.
class SpriteCatalogue {
 public:
  static void Load(const std::filesystem::path& file);
};
