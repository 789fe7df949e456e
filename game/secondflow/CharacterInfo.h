#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// What a character model is: its type (as the selection buttons name it), the player's
// chosen name and a description.
class CharacterInfo : public engine::Component {
  ENGINE_COMPONENT(CharacterInfo)
 public:
  std::string CharacterType;
  std::string Name;
  std::string Description;
};

}  // namespace game
