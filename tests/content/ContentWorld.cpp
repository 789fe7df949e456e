/*
 * Builds and tears down the engine with the shipped content for a test. Both constructors end in
 * the same start step, which prepares the content, creates the engine and then gives it a loader
 * and the build list, so a scene can be loaded by index.
 */
#include "ContentWorld.h"

#include <stdlib.h>

#include "game/core/GameConstantsLocal.h"
#include "platform/core/SceneFileReader.h"

namespace contenttest {

namespace fs = std::filesystem;

TempDataFolder::TempDataFolder() {
  std::string pattern = (fs::temp_directory_path() / "content-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

TempDataFolder::~TempDataFolder() {
  // The overload with an error code does not throw on a file system error, which matters in a
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ContentWorld::ContentWorld() {
  std::string pattern = (fs::temp_directory_path() / "content-test-XXXXXX").string();
  data_ = mkdtemp(pattern.data());
  Start();
}

ContentWorld::ContentWorld(const fs::path& data) : data_(data), ownData_(false) { Start(); }

void ContentWorld::Start() {
  startup_ = GameStartup::Prepare((fs::path(COMMANDO_SOURCE_DIR) / "content").string(), data_.string(), nullptr);
  runtime_ = std::make_unique<engine::EngineHost>(engine::EngineConfig{}, data_);
  loader_ = std::make_unique<engine::JsonSceneLoader>(startup_.contentDir);
  engine().scenes().SetLoader(loader_.get());
  engine().scenes().SetBuildList(startup_.buildList);
}

ContentWorld::~ContentWorld() {
  // The engine goes first: it was given a bare pointer to loader_, which member order alone would
  // destroy before it.
  runtime_.reset();
  game::GameConstantsLocal::ResetToProcessStart();
  std::error_code ignored;
  if (ownData_) fs::remove_all(data_, ignored);
}

std::string ContentWorld::Load(int index) {
  try {
    engine().scenes().LoadSceneNow(index);
  } catch (const engine::SceneLoadError& e) {
    return e.what();
  }
  return "";
}

}  // namespace contenttest
