#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/common/GameStartup.h"
#include "platform/runtime/EngineRuntime.h"
#include "platform/scenefile/JsonSceneLoader.h"

namespace contenttest {

// The shipped content as the programs prepare it (settings, build list, every game
// module's types, the clip catalogue), with the engine's subsystems and a data folder
// of its own that goes with it.
class ContentWorld {
 public:
  ContentWorld();
  ~ContentWorld();

  engine::Engine& engine() { return runtime_->engine(); }
  const GameStartup& startup() const { return startup_; }
  // The world's own data folder, removed with it.
  const std::filesystem::path& dataDir() const { return data_; }
  // Loads build entry `index` as the game does; the loader's message on failure.
  std::string Load(int index);

 private:
  std::filesystem::path data_;
  GameStartup startup_;
  std::unique_ptr<engine::EngineRuntime> runtime_;
  std::unique_ptr<engine::JsonSceneLoader> loader_;
};

}  // namespace contenttest
