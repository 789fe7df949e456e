/*
 * Turns the object by adding to a stored yaw each frame and writing the whole angle back.
 */
#include "game/combat/Rotate.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Rotate, engine::Behaviour)

void Rotate::Reflect(engine::TypeBuilder<Rotate>& t) { t.Field("angle", &Rotate::angle); }

// Starting from the scene's rotation keeps its x and z tilt.
void Rotate::OnStart() { angle = transform().eulerAngles(); }

void Rotate::OnUpdate() {
  angle.y += engine::Time::deltaTime() * 100;
  transform().SetEulerAngles(angle);
}

}  // namespace game
