#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SceneFileReader.h"
#include "platform/core/SceneManager.h"

namespace engine {

// Builds scenes from the JSON scene files of docs/scene-files.md. Scene and template
// paths, in the build list and inside files, are relative to the content root.
class JsonSceneLoader : public SceneFileReader {
 public:
  explicit JsonSceneLoader(std::filesystem::path contentRoot);

  const std::filesystem::path& contentRoot() const { return root_; }

  // Throws SceneLoadError "<file>: <object path>: <Type>.<field>: <problem>".
  void Build(const std::string& path, Scene& scene, Engine& engine) override;

  // The build list file: {"scenes": [{"name": "Splash", "path": "scenes/splash.json"}, ...]}.
  // Throws SceneLoadError naming the file and the entry.
  static std::vector<BuildEntry> ReadBuildList(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
};

}  // namespace engine
