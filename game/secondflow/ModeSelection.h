#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The flow's choice between the free level and the career of activity levels.
class ModeSelection : public engine::Behaviour {
  ENGINE_COMPONENT(ModeSelection)
 public:
  void OnStart() override;
  void FreeMode();
  void CareerMode();
};

}  // namespace game
