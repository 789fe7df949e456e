#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/model/ModelAsset.h"

namespace engine {

// The game's models by content-relative file ("models/soldier.glb"), each read once
// and shared. A model that is missing, broken or named outside the content folder is
// reported once in the log and comes back empty, so whoever shows it skips it.
class ModelLibrary {
 public:
  // Null for a file that cannot be used.
  static std::shared_ptr<const ModelAsset> Get(std::string_view file);
  // Where files are read from; unset, the settings' content folder.
  static void SetContentDir(std::filesystem::path dir);
  static std::filesystem::path ContentDir();
  // Forgets every model (and the folder set), so the next Get reads the files again.
  static void Clear();
};

}  // namespace engine
