#pragma once

#include <filesystem>

// The game's materials by name, from content/materials.json:
//   {"materials": [{"name": "SkyDay", "color": "#8DB8E6"}, ...]}
// An entry may add a "texture" (a picture in the content folder, tinted by the colour)
// and its "tile", metres per repeat when laid on surfaces by world position.
// Each is added to the material library before any scene names it, so skies and
// surfaces show their colours. A missing file adds nothing; a broken one throws
// SceneLoadError naming the file and the entry.
class MaterialCatalogue {
 public:
  static void Load(const std::filesystem::path& file);
};
