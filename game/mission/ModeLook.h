#pragma once

#include "game/core/GameConstantsLocal.h"

namespace engine {
class Engine;
}

namespace game {

// The light of a mode beyond its sky and ambient: fog in the sky's horizon colour,
// the sun's (or moon's) colour and strength, and at night a light carried with the
// player's view so what is near still reads; snow covers the ground; rain or snow falls.
class ModeLook {
 public:
  static void Apply(GameConstantsLocal::Mode mode, engine::Engine& engine);
};

}  // namespace game
