#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace kit {
class PlayerController;
class WeaponInventory;
}  // namespace kit

namespace game {

class GameManager;

// How a mission played by the bot went.
struct AutoplayResult {
  bool finished = false;
  bool won = false;
  // Seconds of mission play (scaled) from the objective's confirmation to the win or loss.
  double seconds = 0;
  int shots = 0;
  // Shots after which something of the level's lost hit points.
  int hits = 0;
  float damageTaken = 0;
  // Time the game ran, panels and the victory sequence included (unscaled).
  double playedSeconds = 0;
  // Why it was lost: "time ran out", "down", "objective not followed", "killed".
  std::string why;
};

// Watches a mission (or an activity level) from outside the bot (the bot knows none of this): the outcome
// from the mission's panels, its shots, hits and the damage the player took.
class AutoplayReport {
 public:
  // Once a frame, before the bot works the controls.
  void Frame(engine::Engine& engine);
  bool done() const { return result_.finished; }
  const AutoplayResult& result() const { return result_; }
  // Gives up: the mission ran past its time without an outcome.
  void GiveUp(const std::string& why);

 private:
  // An activity level of the second flow: won on its win panel, lost on its game-over.
  void FrameActivity(engine::Engine& engine, GameManager& level);
  // A level not watched before: from nothing.
  void Begin(engine::ObjectId level);
  void Start(engine::Engine& engine, const kit::WeaponInventory* inventory);
  // Shots, hits and the damage taken this frame.
  void Tally(engine::Engine& engine, const kit::WeaponInventory* inventory, const kit::PlayerController* player);
  int ShotsSoFar(const kit::WeaponInventory* inventory) const;
  // How many of the level's targets lost hit points since the last frame.
  int TargetsHurt(engine::Engine& engine);

  AutoplayResult result_;
  engine::ObjectId mission_;
  bool started_ = false;
  bool ended_ = false;
  int shotsAtStart_ = 0;
  int lastShots_ = 0;
  // Shots not yet seen to land, by the game time each was fired (a bullet camera's
  // round lands later, in slow motion).
  std::vector<double> pendingShots_;
  float lastPlayerHitPoints_ = -1;
  double nextListing_ = -1;
  struct Target {
    engine::Ref<engine::SceneObject> object;
    float hitPoints = 0;
  };
  std::vector<Target> targets_;
};

}  // namespace game
