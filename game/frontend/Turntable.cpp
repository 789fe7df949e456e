/*
 * Adds to the object's local Y angle every frame, scaled by frame time so that the speed does not
 * depend on frame rate.
 */
#include "game/frontend/Turntable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Turntable, engine::Behaviour)

void Turntable::Reflect(engine::TypeBuilder<Turntable>& t) { t.Field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::OnUpdate() {
  engine::Transform& t = gameObject().transform();
  engine::Vec3 angles = t.localEulerAngles();
  // At 30 degrees per second, a frame of 0.02 seconds adds 0.6 degrees.
  angles.y += degreesPerSecond * static_cast<float>(engine::Time::deltaTime());
  t.SetLocalEulerAngles(angles);
}

}  // namespace game
