#pragma once

namespace game {

class GamePlay;

// What the mission adds to the shooter kit, plugged into the kit's hook points while a
// mission controller lives: kills counted into the run state, helicopters counted and
// replaced, the weapons' start rule and the garage's upgrades, the scope picture of the
// mode, the player's death, the water zones' cutscene rule.
class MissionKitHooks {
 public:
  static void Install(GamePlay& mission);
  // Back to the kit's own behaviour (outside the mission).
  static void Remove();
};

}  // namespace game
