/*
 * Turns the volume's player-entry callback into a one-time event.
 */
#include "game/secondflow/ActivityGoal.h"

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ActivityGoal, kit::PlayerVolume)

void ActivityGoal::Reflect(engine::TypeBuilder<ActivityGoal>& t) {
  t.Field("OnReached", &ActivityGoal::OnReached).Field("reached", &ActivityGoal::reached);
}

void ActivityGoal::PlayerEntered() {
  if (reached) return;
  // Set before the event is raised, so an entry caused by one of its handlers cannot raise it
  // again.
  reached = true;
  OnReached.Invoke();
}

}  // namespace game
