#pragma once

#include "platform/math/Vec3.h"

namespace engine {
struct RaycastHit;
}

namespace kit {
class PlayerWeaponHitHandler;
}

namespace game {

// The game's addition to the player weapon hit handler, for hits on a soldier's body
// part: a head shot, a hit on a victim, or the shot at the last enemy of a plain kill
// mission, from a weapon that allows it, starts the bullet camera instead of the damage;
// other hits are damaged at once, and a head shot among them gets the banner and five
// seconds. Returns false where none of this applies (the kit damages as usual).
class BulletCameraTrigger {
 public:
  static bool OnCharacterHit(kit::PlayerWeaponHitHandler& handler, const engine::RaycastHit& hit,
                             engine::Vec3 direction, bool secondCast);
  // Whether the run state's mission asks for the bullet camera on this hit.
  static bool Wanted(bool headShot, bool victim);
};

}  // namespace game
