/*
 * Holds the single material library, built on first use.
 */
#include "platform/render/Material.h"

namespace engine {

AssetLibrary<Material>& Material::Library() {
  static AssetLibrary<Material> library;
  return library;
}

}  // namespace engine
