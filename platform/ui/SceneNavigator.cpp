/*
 * Changes scenes by their index in the build list. LoadNext and LoadPrevious only compute a
 * neighbouring index and rely on Load for the range check. An index past either end logs a warning
 * and leaves the current scene running, with no wrap-around.
 */
#include "platform/ui/SceneNavigator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SceneNavigator, Component)

void SceneNavigator::Reflect(TypeBuilder<SceneNavigator>& t) {
  t.Op("LoadNext", &SceneNavigator::LoadNext)
      .Op("LoadPrevious", &SceneNavigator::LoadPrevious)
      .Op("ReloadActive", &SceneNavigator::ReloadActive)
      .Op("Load", &SceneNavigator::Load);
}

void SceneNavigator::LoadNext() { Load(gameObject().engine().scenes().GetActiveScene().buildIndex() + 1); }

void SceneNavigator::LoadPrevious() { Load(gameObject().engine().scenes().GetActiveScene().buildIndex() - 1); }

void SceneNavigator::ReloadActive() {
  SceneManager& scenes = gameObject().engine().scenes();
  int index = scenes.GetActiveScene().buildIndex();
  // Checked here so that the warning names the cause; Load would only report a missing number.
  if (index < 0) {
    Log::Warning("SceneNavigator: the active scene is not in the build list");
    return;
  }
  scenes.LoadScene(index);
}

void SceneNavigator::Load(int buildIndex) {
  SceneManager& scenes = gameObject().engine().scenes();
  // With 3 scenes, indices 0 to 2 load; LoadNext from scene 2 asks for 3 and ends here.
  if (buildIndex < 0 || buildIndex >= scenes.sceneCountInBuildSettings()) {
    Log::Warning("SceneNavigator: no scene " + std::to_string(buildIndex) + " in the build list");
    return;
  }
  scenes.LoadScene(buildIndex);
}

}  // namespace engine
