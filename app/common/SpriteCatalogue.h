#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// The interface's pictures by name, from content/sprites.json:
//   {"sprites": [{"name": "hitmarker", "file": "sprites/hitmarker.png"}, ...]}
// Images name them by "sprite"; one without an entry draws as its plain colour. A
// missing catalogue adds nothing; a broken one throws SceneLoadError naming the file
// and the entry.
class SpriteCatalogue {
 public:
  // The keys an entry may have.
  inline static const std::initializer_list<std::string_view> kKeys{"name", "file"};

  static void Load(const std::filesystem::path& file);
};
