/*
 * Keeps one cache for the whole process, from normalised file name to shared model, filled on
 * demand through GltfReader. Get looks in the cache first, then checks that the path stays inside
 * the content folder, and stores whatever came out, null included. The map has no lock, so calls
 * must not overlap between threads.
 */
#include "platform/model/ModelLibrary.h"

#include <exception>
#include <optional>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/model/GltfReader.h"
#include "platform/model/ModelError.h"
#include "platform/settings/Settings.h"

namespace engine {
namespace {

struct State {
  std::optional<std::filesystem::path> contentDir;
  // Files that failed stay here as null, so they are reported once.
  std::unordered_map<std::string, std::shared_ptr<const ModelAsset>> byFile;
};

State& Models() {
  static State state;
  return state;
}

}  // namespace

std::shared_ptr<const ModelAsset> ModelLibrary::Get(std::string_view file) {
  const std::filesystem::path path(file);
  // Normalising gives "models/x/../a.glb" and "models/a.glb" one entry, and leaves an escaping
  // ".." at the front, where the check below looks.
  std::string key = path.lexically_normal().generic_string();
  State& s = Models();
  if (auto it = s.byFile.find(key); it != s.byFile.end()) return it->second;
  std::shared_ptr<const ModelAsset> model;
  if (path.empty() || path.is_absolute() || *std::filesystem::path(key).begin() == "..") {
    Log::Error("model \"" + std::string(file) + "\" skipped: it is outside the content folder (name files from it, e.g. \"models/a.glb\")");
  } else {
    try {
      model = std::make_shared<const ModelAsset>(GltfReader::Read(ContentDir(), key));
    } catch (const ModelError& e) {
      Log::Error(std::string("model skipped: ") + e.what());
    } catch (const std::exception& e) {
      // The loader's own failures (memory for a huge file, say) skip the model too.
      Log::Error("model skipped: " + key + ": " + e.what());
    }
  }
  s.byFile.emplace(key, model);
  return model;
}

// Models already cached stay as they were read; Clear would also undo this folder.
void ModelLibrary::SetContentDir(std::filesystem::path dir) { Models().contentDir = std::move(dir); }

std::filesystem::path ModelLibrary::ContentDir() {
  const State& s = Models();
  return s.contentDir ? *s.contentDir : Settings::ContentDir();
}

void ModelLibrary::Clear() {
  Models().byFile.clear();
  Models().contentDir.reset();
}

}  // namespace engine
