#include "game/secondflow/TimelineEvents.h"

#include "platform/engine/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TimelineEvents, engine::Behaviour)

void TimelineEvents::Reflect(engine::TypeBuilder<TimelineEvents>& t) {
  t.Field("OnTimelineStart", &TimelineEvents::OnTimelineStart).Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

}  // namespace game
