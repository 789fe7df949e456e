#pragma once

#include <string>
#include <vector>

#include "app/contentcheck/ContentFault.h"

namespace engine {
class Engine;
}
namespace game {
class GamePlay;
}

// What the mission scene must hold for the controller, which checks none of it: a spawn
// point and a level object for every level of every mode where start-up looks for them,
// two water zones, one weapon per gun name with the snipers' indices, the gun buttons,
// the cutscene list in its order, and in each level what its row of the level table and
// its briefing ask (enemies to the count named, victims where the row has a picture,
// the opening gunship of an Airstrike level, the breach zone), with nobody standing
// inside the level's walls and everyone on the ground, the victims, the breach zone and
// the departure point within walking reach of the spawn point.
class MissionContentCheck {
 public:
  static void Check(engine::Engine& engine, const game::GamePlay& gp, const std::string& scene,
                    std::vector<ContentFault>& out);
};
