#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Texture.h"

namespace engine {

// How a surface or the sky looks: a main colour and an optional main texture.
struct Material {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  // Metres per repeat of the main texture, laid on the surface by its world position
  // (walls and ground of any size keep one texel density); 0 keeps the mesh's own UVs.
  float textureTile = 0;
  // A mark laid on another surface (a bullet hole): blended over it, never fighting it.
  bool decal = false;

  static AssetLibrary<Material>& Library();
};

}  // namespace engine
