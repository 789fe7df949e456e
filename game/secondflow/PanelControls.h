#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The pause switch a panel's button calls.
class PanelControls : public engine::Behaviour {
  ENGINE_COMPONENT(PanelControls)
 public:
  void StopTime();
};

}  // namespace game
