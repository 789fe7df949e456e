#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Glides its camera toward the viewpoint of the character on display.
class camera_movment_object : public engine::Behaviour {
  ENGINE_COMPONENT(camera_movment_object)
 public:
  std::vector<engine::Ref<engine::SceneObject>> views;
  float transitionSpeed = 2;
  engine::Ref<engine::SceneObject> CurrentView;

  void OnLateUpdate() override;
  void ViewChanger(int View);
};

}  // namespace game
