#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
}

namespace game {

// The character-select flow's loader: its base scene stays loaded and every screen is a
// named scene added on top and removed by name. Owns the flow's loading panel.
class SceneLoader : public engine::Behaviour {
  ENGINE_COMPONENT(SceneLoader)
 public:
  static inline engine::Ref<SceneLoader> instance;

  engine::Ref<engine::SceneObject> Scene;
  engine::Ref<engine::SceneObject> Loading;
  engine::Ref<engine::Slider> slider;

  void OnCreate() override;
  void OnStart() override;
  // Additive and asynchronous, with the panel and its progress; returns at once.
  void LoadScene(std::string scene);
  // Passed to the engine as it is, loaded or not; nothing waits for it.
  void UnloadScene(std::string scene);

 private:
  engine::Sequence LoadSequence(std::string scene);
};

}  // namespace game
