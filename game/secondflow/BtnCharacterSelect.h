#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A character button: its caption names the model it shows; the name field names the
// player character it makes.
class BtnCharacterSelect : public engine::Behaviour {
  ENGINE_COMPONENT(BtnCharacterSelect)
 public:
  engine::Ref<engine::Text> CharacterName;

  void SwitchCharacter();
  void CreateCharacter();
};

}  // namespace game
