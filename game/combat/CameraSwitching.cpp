/*
 * Switches the children of Cameras by index: 1.5 seconds after the start child 0 gives way to
 * child 1, and EnableThirsCam turns both off in favour of child 2. Both switches are also
 * registered as ops under their own names.
 */
#include "game/combat/CameraSwitching.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CameraSwitching, engine::Behaviour)

void CameraSwitching::Reflect(engine::TypeBuilder<CameraSwitching>& t) {
  t.Field("Cameras", &CameraSwitching::Cameras)
      .Op("EnableSecondCam", &CameraSwitching::EnableSecondCam)
      .Op("EnableThirsCam", &CameraSwitching::EnableThirsCam);
}

void CameraSwitching::OnStart() {
  CallAfter(1.5, [this] { EnableSecondCam(); });
}

void CameraSwitching::Show(size_t index, bool on) {
  if (!Cameras) return;
  if (engine::Transform* child = Cameras->transform().GetChild(index)) child->gameObject().SetActive(on);
}

void CameraSwitching::EnableSecondCam() {
  Show(0, false);
  Show(1, true);
}

void CameraSwitching::EnableThirsCam() {
  Show(0, false);
  Show(1, false);
  Show(2, true);
}

}  // namespace game
