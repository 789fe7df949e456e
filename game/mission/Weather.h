#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// Rain or snow round the player: this object keeps to the main camera's position (not
// its turn), and the falling particles its children emit stay where they fell.
class Weather : public engine::Behaviour {
  ENGINE_COMPONENT(Weather)
 public:
  enum class Kind { Clear, Rain, Snow };

  engine::Ref<engine::SceneObject> rain;
  engine::Ref<engine::SceneObject> snow;

  // Shows the one asked for and hides the other.
  void Show(Kind kind);
  void OnLateUpdate() override;
};

}  // namespace game
