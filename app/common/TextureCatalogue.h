#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// The game's textures by name, from content/textures.json:
//   {"textures": [{"name": "RifleDesert", "file": "textures/skin_desert.png",
//                  "width": 64, "height": 64}, ...]}
// Added to the texture library before materials, guns and scenes name them; the file is
// read when it is first drawn. A missing catalogue adds nothing; a broken one throws
// SceneLoadError naming the file and the entry.
class TextureCatalogue {
 public:
  // The keys an entry may have.
  inline static const std::initializer_list<std::string_view> kKeys{"name", "file", "width", "height"};

  static void Load(const std::filesystem::path& file);
};
