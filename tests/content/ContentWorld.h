#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/common/GameStartup.h"
#include "platform/host/EngineHost.h"
#include "platform/scenefile/JsonSceneLoader.h"

namespace contenttest {

// The shipped content as the programs prepare it (settings, build list, every game
// module's types, the clip catalogue), with the engine's subsystems and a data folder
// of its own that goes with it.
class ContentWorld {
 public:
  // A data folder of its own, or the given one (kept afterwards, for a second start).
  ContentWorld();
  explicit ContentWorld(const std::filesystem::path& data);
  ~ContentWorld();

  engine::Engine& engine() { return runtime_->engine(); }
  const GameStartup& startup() const { return startup_; }
  // The world's own data folder, removed with it.
  const std::filesystem::path& dataDir() const { return data_; }
  // Loads build entry `index` as the game does; the loader's message on failure.
  std::string Load(int index);

 private:
  void Start();

  std::filesystem::path data_;
  bool ownData_ = true;
  GameStartup startup_;
  std::unique_ptr<engine::EngineHost> runtime_;
  std::unique_ptr<engine::JsonSceneLoader> loader_;
};

// A fresh temporary folder, removed with everything in it.
class TempDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace contenttest
