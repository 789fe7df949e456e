#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The cash panel of the mode selection, with its way back to the characters.
class More : public engine::Behaviour {
  ENGINE_COMPONENT(More)
 public:
  engine::Ref<engine::Text> tx;

  void OnStart() override;
  void MoreCash();
  void back();
};

}  // namespace game
