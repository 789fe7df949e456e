#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The flow's activity levels: the unlocked ones can be played.
class LevelSelection : public engine::Behaviour {
  ENGINE_COMPONENT(LevelSelection)
 public:
  // Child i is the button of level i.
  engine::Ref<engine::SceneObject> levels;
  engine::Ref<engine::Text> Cash;

  void OnStart() override;
  void PlayLvl(int lvl);
  void MoreCash();
  void backButton();
  void Back();
};

}  // namespace game
