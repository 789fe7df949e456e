#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Cuts between the cameras held under `Cameras`: from the first to the second a moment
// after the scene starts, and to the third when asked.
class CameraSwitching : public engine::Behaviour {
  ENGINE_COMPONENT(CameraSwitching)
 public:
  engine::Ref<engine::SceneObject> Cameras;

  void EnableSecondCam();
  void EnableThirsCam();

  void OnStart() override;

 private:
  // The n-th camera under `Cameras` on or off; a missing one is skipped.
  void Show(size_t index, bool on);
};

}  // namespace game
