#pragma once

#include <string>

#include "platform/render/AssetLibrary.h"

namespace engine {

// An image by name; a backend loads `file` (relative to the content folder) when it draws.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::string file;

  static AssetLibrary<Texture>& Library();
};

}  // namespace engine
