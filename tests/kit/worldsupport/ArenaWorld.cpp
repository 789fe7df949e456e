/*
 * Brings up the real game content for tests: types and clips are registered first, then the scene
 * is loaded by file under the name Arena.
 */
#include "ArenaWorld.h"

#include "app/common/ClipCatalogue.h"
#include "app/common/RegisterGameModules.h"
#include "platform/settings/Settings.h"

namespace kittest {

std::filesystem::path ArenaWorld::PrepareContent() {
  std::filesystem::path content = std::filesystem::path(COMMANDO_SOURCE_DIR) / "content";
  RegisterGameModules();
  ClipCatalogue::Load(content / "clips.json");
  // Models and the rest are read from here, wherever the test runs.
  engine::Settings::SetContentDir(content);
  return content;
}

// PrepareContent runs while loader_ is being initialised, after runtime_, so the types and clips
// are in place before any scene is read.
ArenaWorld::ArenaWorld(const std::string& scene) : loader_(PrepareContent()) {
  engine().scenes().SetLoader(&loader_);
  engine().scenes().LoadFileNow(scene, "Arena");
}

engine::SceneObject& ArenaWorld::Object(const std::string& path) {
  engine::SceneObject* o = engine().FindObject(path);
  if (!o) throw std::runtime_error("no object at " + path);
  return *o;
}

}  // namespace kittest
