#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Engine;
class Scene;

// A scene file that cannot be loaded; the message names the file, object and field.
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a scene file and builds its objects. The SceneManager calls it inside an engine
// batch, so nothing the loader makes runs a hook until the whole scene is built.
class SceneFileReader {
 public:
  virtual ~SceneFileReader() = default;
  // Throws SceneLoadError; the manager then abandons whatever was built.
  virtual void Build(const std::string& path, Scene& scene, Engine& engine) = 0;
};

}  // namespace engine
