#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Shows a panel's content while a boolean of the panel's animator is set: the open and
// close of the dialogue panel, drawn without a pose to animate.
class PanelOpenView : public engine::Behaviour {
  ENGINE_COMPONENT(PanelOpenView)
 public:
  std::string parameter = "Open";
  engine::Ref<engine::SceneObject> content;

  void OnLateUpdate() override;
};

}  // namespace game
