#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class SceneObject;
}

namespace game {

// Something the autoplay bot has seen, as it remembers it.
struct SeenThing {
  // Goal: an activity level's beacon, seen by its shaft of light.
  enum class Kind { Enemy, Victim, Helicopter, Zone, Exit, Goal };
  Kind kind = Kind::Enemy;
  engine::Ref<engine::SceneObject> object;
  // Where it aims: a soldier's head, a gunship's middle, a zone's floor.
  engine::Vec3 aimPoint;
  engine::Vec3 feet;
  // From its last two sightings, metres a second.
  engine::Vec3 velocity;
  double lastSeen = -1;
  // In view with a clear line at the last look.
  bool visible = false;
  // Seen to fall or blow up.
  bool gone = false;
  // Looked for where it was last seen and not found there: no lead until seen again.
  bool lost = false;
};

}  // namespace game
