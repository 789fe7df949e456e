#pragma once

#include <filesystem>

// The game's sounds by name, from content/clips.json:
//   {"clips": [{"name": "uiClick", "length": 0.03}, ...]}
// with, optionally, "group": "music" (else "effects": which volume it is heard at) and
// "caption": what a voice-over says. Each becomes an AudioClip of that length, registered before any scene names it. The
// clips carry no samples yet, so the window's sound output plays a generated stand-in
// for each. A missing file registers nothing; a broken one throws SceneLoadError
// naming the file and the entry.
class ClipCatalogue {
 public:
  static void Load(const std::filesystem::path& file);
};
