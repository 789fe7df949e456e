#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

// A dialogue trigger: its line is spoken when the level's content activates it.
class Dialogue : public engine::Behaviour {
  ENGINE_COMPONENT(Dialogue)
 public:
  std::string _Dialogue;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
