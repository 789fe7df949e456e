#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/host/EngineHost.h"
#include "platform/scenefile/JsonSceneLoader.h"

namespace kittest {

// The game's engine with every subsystem and the real content: loads a scene file of
// content/ (the test arena by default) as the game would, with its types and clips.
class ArenaWorld {
 public:
  static constexpr double kFrame = 0.02;

  explicit ArenaWorld(const std::string& scene = "scenes/arena.json");

  // The content folder, with the game's types and clips registered as the programs do.
  static std::filesystem::path PrepareContent();

  engine::Engine& engine() { return runtime_.engine(); }
  // The object at a path from the scene roots; throws when there is none.
  engine::SceneObject& Object(const std::string& path);
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " has no such component");
    return *c;
  }
  void Frames(int n) { engine().RunFrames(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

 private:
  engine::EngineHost runtime_;
  engine::JsonSceneLoader loader_;
};

}  // namespace kittest
