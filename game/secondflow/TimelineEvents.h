#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"

namespace game {

// A cutscene object's start and end as two scene events.
class TimelineEvents : public engine::Behaviour {
  ENGINE_COMPONENT(TimelineEvents)
 public:
  engine::SceneEvent OnTimelineStart;
  engine::SceneEvent OnTimelineEnd;

  void OnEnable() override { OnTimelineStart.Invoke(); }
  void OnDisable() override { OnTimelineEnd.Invoke(); }
};

}  // namespace game
