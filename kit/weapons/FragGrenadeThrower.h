#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace kit {

// Beside a Weapon ("Frag Grenade"): each shot throws a copy of the grenade template
// (an explosive prop on a body) instead of casting a ray. With a fuse time the thrower
// lights it: the copy detonates that many seconds after the throw. A template with a
// fuse of its own (the game's) leaves it at 0.
class FragGrenadeThrower : public engine::Component {
  ENGINE_COMPONENT(FragGrenadeThrower)
 public:
  engine::Ref<engine::SceneObject> grenade;
  // Speed along the view, and upwards on top of it, metres per second.
  float throwSpeed = 14;
  float upwardSpeed = 2.5f;
  // The copy appears this far along the view, clear of the player's own capsule.
  float spawnDistance = 0.8f;
  float fuseTime = 0;
  engine::Ref<engine::SceneObject> lastThrown;

  // The thrown copy, or nullptr without a template.
  engine::SceneObject* Throw(engine::Vec3 origin, engine::Vec3 direction);
};

}  // namespace kit
