#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The process's clips by name, filled at start-up (by the sound backend or a test)
// before scenes that name them are loaded.
class AudioClips {
 public:
  // Replaces a clip of the same name; sources holding the old one keep it.
  static void Register(AudioClipPtr clip);
  static AudioClipPtr Find(std::string_view name);
  static bool Remove(std::string_view name);
  static void Clear();
  static std::vector<std::string> Names();
};

}  // namespace engine
