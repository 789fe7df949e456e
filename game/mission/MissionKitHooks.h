#pragma once

namespace game {

class GamePlay;

// What the mission adds to the shooter kit, as the one table the kit reads
// (kit::KitHooks), installed on the mission controller's engine while the controller
// lives: kills counted into the run state, helicopters counted and replaced, the
// weapons' start rule and the garage's upgrades, the player's death, the water zones'
// cutscene rule. Install also sets the scope picture of the mode on the weapons.
class MissionKitHooks {
 public:
  static void Install(GamePlay& mission);
  // Back to the kit's own behaviour (outside the mission).
  static void Remove(GamePlay& mission);
};

}  // namespace game
