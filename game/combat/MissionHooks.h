#pragma once

#include <functional>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// What combat asks of the mission controller, in one table the controller installs on
// its engine for as long as it lives (beside the kit's table): combat's pieces sit below
// the mission and reach it only here. An empty entry, or no table, asks nothing.
struct MissionHooks {
  // An enemy's shot hurt the player: light the direction indicator towards it.
  std::function<void(engine::SceneObject& enemy)> setEnemyDisplayIndicator;
  // The bullet camera's start and end, and a head shot it carried home.
  std::function<void()> enableSlowMotionBullet;
  std::function<void()> disableSlowMotionBullet;
  std::function<void()> headshotAnim;
  // A head shot outside the bullet camera: the banner for a moment and five seconds more.
  std::function<void()> headshotBanner;

  static void Install(engine::Engine& engine, MissionHooks hooks);
  static void Remove(engine::Engine& engine);
  static const MissionHooks& Of(const engine::Engine& engine);
};

}  // namespace game
