/*
 * Invokes the reflected event list from OnCreate, so whatever it calls runs while this component
 * is being created.
 */
#include "game/combat/LevelEvent.h"

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(LevelEvent, engine::Behaviour)

void LevelEvent::Reflect(engine::TypeBuilder<LevelEvent>& t) { t.Field("ActivityEvents", &LevelEvent::ActivityEvents); }

void LevelEvent::OnCreate() { ActivityEvents.Invoke(); }

}  // namespace game
