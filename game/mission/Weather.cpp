/*
 * Shows at most one of the rain and snow objects and moves its own object onto the main camera
 * late in each frame; without a main camera it stays put.
 */
#include "game/mission/Weather.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Weather, engine::Behaviour)

void Weather::Reflect(engine::TypeBuilder<Weather>& t) {
  t.Field("rain", &Weather::rain).Field("snow", &Weather::snow);
}

void Weather::Show(Kind kind) {
  if (rain) rain->SetActive(kind == Kind::Rain);
  if (snow) snow->SetActive(kind == Kind::Snow);
}

void Weather::OnLateUpdate() {
  if (engine::Camera* camera = engine::Camera::main()) transform().SetPosition(camera->transform().position());
}

}  // namespace game
