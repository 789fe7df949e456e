#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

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

// Watches a mission from outside the bot (the bot knows none of this): the outcome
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
  int ShotsSoFar(engine::Engine& engine) const;
  float TargetsHitPoints(engine::Engine& engine);

  AutoplayResult result_;
  engine::ObjectId mission_;
  bool started_ = false;
  bool ended_ = false;
  int shotsAtStart_ = 0;
  int lastShots_ = 0;
  int shotFramesPending_ = 0;
  float lastPlayerHitPoints_ = -1;
  float lastTargetsHitPoints_ = -1;
  double nextListing_ = -1;
  std::vector<engine::Ref<engine::SceneObject>> targets_;
};

}  // namespace game
