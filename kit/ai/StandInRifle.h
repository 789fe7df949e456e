#pragma once

namespace kit {

class EnemyAI;

// Fires one hitscan shot for an enemy AI whose fire hook is not set, until the game's
// rifle plugs in: from its eyes at its last sighting (raised by the target eye height
// for a standing player), off by up to the stand-in inaccuracy, along the sight mask.
// The first hit that is not the soldier himself takes the damage, by its layer: the
// player (11, 20) and his lean collider, a character's receivers (13).
class StandInRifle {
 public:
  static void Fire(EnemyAI& ai);
};

}  // namespace kit
