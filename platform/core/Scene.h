#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its root objects in order. Scenes are owned by the SceneManager.
class Scene {
 public:
  Scene(int handle, std::string name, std::string path, int buildIndex)
      : handle_(handle), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

  int handle() const { return handle_; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  // Position in the build list, or -1 for a scene made at run time.
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  size_t rootCount() const { return roots_.size(); }

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Engine;

  int handle_;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = false;
  bool pending_ = false;  // being built; its objects wait for activation
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
