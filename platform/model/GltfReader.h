#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "platform/model/ModelAsset.h"

namespace engine {

// Reads glTF 2.0 (binary .glb or text .gltf) into a ModelAsset. Files the model names
// (buffers beside a .gltf) are read only from inside `contentRoot`. Throws ModelError
// naming the file and what is wrong with it.
class GltfReader {
 public:
  // `file` is relative to the content folder.
  static ModelAsset Read(const std::filesystem::path& contentRoot, const std::string& file);
  // From bytes already in memory; `file` is how messages name them (".glb" or ".gltf"
  // at its end says which form).
  static ModelAsset Parse(std::span<const unsigned char> bytes, const std::string& file,
                          const std::filesystem::path& contentRoot);
};

}  // namespace engine
