/*
 * Keeps the process's one sprite library, built on first use.
 */
#include "platform/render/Sprite.h"

namespace engine {

AssetLibrary<Sprite>& Sprite::Library() {
  static AssetLibrary<Sprite> library;
  return library;
}

}  // namespace engine
