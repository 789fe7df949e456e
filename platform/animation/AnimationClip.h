#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/FieldListBuilder.h"

namespace engine {

// A clip as data: its length, whether it loops, and the events it fires. (The poses it
// would move are the renderer's; the game only hears its events.)
struct AnimationClip {
  std::string name;
  double length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;

  static void ReflectFields(FieldListBuilder<AnimationClip>& f) {
    f.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);
  }
};

}  // namespace engine
