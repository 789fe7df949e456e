/*
 * Turns the enabling and disabling of its object into two scene events, whose listeners are set
 * through the registered fields.
 */
#include "game/secondflow/TimelineEvents.h"

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TimelineEvents, engine::Behaviour)

void TimelineEvents::Reflect(engine::TypeBuilder<TimelineEvents>& t) {
  t.Field("OnTimelineStart", &TimelineEvents::OnTimelineStart).Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

}  // namespace game
