/*
 * Keeps a base scene alive and adds or removes the flow's other scenes by name, with a loading
 * panel and progress slider over the wait. The first loader to start claims the static instance
 * and brings in the main menu. Later loads run as a sequence that advances once per frame until
 * the engine reports the scene done.
 */
#include "game/secondflow/SceneLoader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/secondflow/FlowScenes.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Slider.h"

namespace game {

ENGINE_DEFINE_COMPONENT(SceneLoader, engine::Behaviour)

void SceneLoader::Reflect(engine::TypeBuilder<SceneLoader>& t) {
  t.Field("Scene", &SceneLoader::Scene).Field("Loading", &SceneLoader::Loading).Field("slider", &SceneLoader::slider);
  t.Op("LoadScene", &SceneLoader::LoadScene).Op("UnloadScene", &SceneLoader::UnloadScene);
}

void SceneLoader::OnCreate() {
  if (Loading) Loading->SetActive(true);
  if (Scene) Scene->SetActive(true);
}

void SceneLoader::OnStart() {
  // A second loader removes its whole object and returns before the load below; otherwise another
  // main menu would be added on top.
  if (instance && instance.Get() != this) {
    engine::Engine::Current().Destroy(gameObject());
    return;
  }
  instance = this;
  engine::Engine::Current().scenes().LoadScene(flowscenes::kMainMenu, engine::LoadMode::Additive);
}

void SceneLoader::LoadScene(std::string scene) { StartSequence(LoadSequence(std::move(scene))); }

void SceneLoader::UnloadScene(std::string scene) { engine::Engine::Current().scenes().UnloadSceneAsync(scene); }

// The name is taken by value because a coroutine keeps its own copy of such a parameter, which
// stays valid after LoadScene has returned.
engine::Sequence SceneLoader::LoadSequence(std::string scene) {
  if (Loading) Loading->SetActive(true);
  const std::shared_ptr<engine::AsyncOperation> op =
      engine::Engine::Current().scenes().LoadSceneAsync(scene, engine::LoadMode::Additive);
  if (!op) co_return;
  while (!op->isDone()) {
    // Progress of 0.99 already fills the slider: 0.495 shows as 0.5, and anything from 0.99 up is
    // clamped to 1.
    if (slider) slider->SetValue(std::clamp(op->progress() / 0.99f, 0.0f, 1.0f));
    co_await engine::NextFrame{};
    if (slider && slider->value() == 1 && Loading) Loading->SetActive(false);
  }
  // A level scene does not close the panel itself, and a load may finish before its
  // progress reads full: the panel must not stay over a scene that is ready.
  if (slider) slider->SetValue(1);
  if (Loading) Loading->SetActive(false);
}

}  // namespace game
