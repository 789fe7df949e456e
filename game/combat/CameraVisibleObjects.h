#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// A visibility probe: each frame it asks whether `check` is in this camera's view and
// unhidden, and logs why not.
class CameraVisibleObjects : public engine::Behaviour {
  ENGINE_COMPONENT(CameraVisibleObjects)
 public:
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SceneObject> check;

  bool IsInView(engine::SceneObject& origin, engine::SceneObject& toCheck);

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
