#pragma once

namespace engine {
class Engine;
}

namespace game {

// A script's hold on enemy fire, per engine: soldiers and gunners hold their fire while
// holdFire is set, and every hit their shots land on the player is counted.
struct EnemyFireLevers {
  bool holdFire = false;
  int playerHits = 0;

  // Made on first use; lives as long as the engine.
  static EnemyFireLevers& Of(engine::Engine& engine);
};

}  // namespace game
