#pragma once

#include "platform/core/Component.h"

namespace game {

// Sits on the revive panel's animated object so its animation can end on the failed
// panel.
class ReviveAnimationCalling : public engine::Component {
  ENGINE_COMPONENT(ReviveAnimationCalling)
 public:
  void CallFromAnimation();
};

}  // namespace game
