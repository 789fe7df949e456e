#pragma once

#include <memory>
#include <string>

#include "platform/render/AssetLibrary.h"
#include "platform/render/Texture.h"

namespace engine {

// A picture for UI images, by name; `texture` is what it cuts from, when known.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;

  static AssetLibrary<Sprite>& Library();
};

}  // namespace engine
