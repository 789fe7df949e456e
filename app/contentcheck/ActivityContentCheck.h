#pragma once

#include <string>
#include <vector>

#include "app/contentcheck/ContentFault.h"

namespace engine {
class Engine;
}
namespace game {
class ActivityManager;
}

// What an activity level must hold for its controller, which checks none of it: the
// player to start from, standing on ground and in no wall; an activity for every level
// a player can reach (0 to 9 from the level screen, one more by "next level"), each
// ended by a beacon whose reaching completes it, its end shown by the controller's
// panels; every beacon within walking reach of the spawn point round that level's own
// walls, and within its time on the countdown at walking pace; and a time for every
// level on the countdown.
class ActivityContentCheck {
 public:
  // Levels 0 to this a player can reach.
  static constexpr int kLastReachable = 10;

  static void Check(engine::Engine& engine, const game::ActivityManager& manager, const std::string& scene,
                    std::vector<ContentFault>& out);
};
