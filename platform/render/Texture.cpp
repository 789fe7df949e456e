/*
 * Keeps the process's one texture library, built on first use.
 */
#include "platform/render/Texture.h"

namespace engine {

AssetLibrary<Texture>& Texture::Library() {
  static AssetLibrary<Texture> library;
  return library;
}

}  // namespace engine
