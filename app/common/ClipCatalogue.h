#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// The game's sounds by name, from content/clips.json:
//   {"clips": [{"name": "uiClick", "length": 0.03}, ...]}
// with, optionally, "group": "music" (else "effects": which volume it is heard at) and
// "caption": what a voice-over says, and "file": a sound file beside the catalogue
// ("sounds/uiClick.ogg"), whose own length then holds. Each becomes an AudioClip,
// registered before any scene names it; a clip without a file carries no samples, and
// the window's sound output plays a generated stand-in for it. A missing catalogue
// registers nothing; a broken one, or a sound file that cannot be read, throws
// SceneLoadError naming the file and the entry.
class ClipCatalogue {
 public:
  // The keys an entry may have.
  inline static const std::initializer_list<std::string_view> kKeys{"name", "length", "group", "caption", "file"};

  static void Load(const std::filesystem::path& file);
};
