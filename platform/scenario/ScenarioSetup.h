#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/SceneManager.h"

namespace engine {

class Engine;
class SceneFileReader;

// What a scenario run plays against: the preference store's folder, the engine's
// first random seed, and the scenes the game is built with.
struct ScenarioSetup {
  std::filesystem::path dataDir;
  uint64_t seed = 0;
  std::vector<BuildEntry> buildList;
  SceneFileReader* loader = nullptr;
  std::function<void(Engine&)> onEngineStart;
};

}  // namespace engine
