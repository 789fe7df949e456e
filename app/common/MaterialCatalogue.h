#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// The game's materials by name, from content/materials.json:
//   {"materials": [{"name": "SkyDay", "color": "#8DB8E6"}, ...]}
// An entry may add a "texture" (a picture in the content folder, tinted by the colour)
// and its "tile", metres per repeat when laid on surfaces by world position.
// Each is added to the material library before any scene names it, so skies and
// surfaces show their colours. A missing file adds nothing; a broken one throws
// SceneLoadError naming the file and the entry.
class MaterialCatalogue {
 public:
  // The keys an entry may have (a decal material draws flat on the surface it lies on).
  inline static const std::initializer_list<std::string_view> kKeys{"name", "color", "texture", "tile", "decal"};

  static void Load(const std::filesystem::path& file);
};
