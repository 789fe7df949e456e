/*
 * Checks that the levels of a scene can be won, adding a fault to a list for each problem instead
 * of stopping at the first. Check looks at what the levels share: the player as spawn point, the
 * parent of the activities and the countdown. It then passes each child to CheckActivity, which
 * tests the child's events, finds its goal beacons and measures the walk to them on a grid of the
 * level's solid colliders. A check returns early only where the rest would have nothing to work
 * on.
 */
#include "app/contentcheck/ActivityContentCheck.h"

#include <cstdio>

#include "app/contentcheck/LevelGeometry.h"
#include "app/contentcheck/WalkGrid.h"
#include "game/secondflow/Activity.h"
#include "game/secondflow/ActivityGoal.h"
#include "game/secondflow/ActivityManager.h"
#include "game/secondflow/GameManager.h"
#include "game/secondflow/MyTimer.h"
#include "kit/core/PhysicsLayers.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using levelgeometry::LiveUnder;
using levelgeometry::OfCharacter;

// Adds the scene's name to each fault. It holds references, so it must not outlive the scene name
// and list given to Check.
struct Faults {
  const std::string& scene;
  std::vector<ContentFault>& out;
  void Add(const std::string& path, const std::string& message) { out.push_back({scene, path, message}); }
};

// Climbs the chain of parents starting at the object itself, so an object counts as under itself.
bool Under(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

// The event holds a call of `operation` on `target`.
bool Calls(const engine::SceneEvent& event, const engine::SceneObject& target, std::string_view operation) {
  for (const auto& call : event.calls) {
    if (call.target.Get() == &target && call.operation == operation) return true;
  }
  return false;
}

// Any target will do, but there must be one: a call with the right operation and no target does
// not count.
bool CallsAny(const engine::SceneEvent& event, std::string_view operation) {
  for (const auto& call : event.calls) {
    if (call.target && call.operation == operation) return true;
  }
  return false;
}

// The countdown a level runs under, if any: the free level switches its own off.
const game::MyTimer* Clock(engine::Engine& engine) {
  const game::MyTimer* timer = engine.FindObjectOfType<game::MyTimer>(true);
  // A null result makes the callers skip the checks of level times.
  return timer && timer->gameObject().activeSelf() ? timer : nullptr;
}

bool GroundUnder(engine::Engine& engine, engine::Vec3 feet) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine);
  // Without a physics world the question cannot be answered, and no fault is reported.
  if (!world) return true;
  world->Flush();
  // The ray starts 1 above the feet and is 2.5 long, so it finds ground down to 1.5 below them:
  // for feet at height 3 it runs from 4 to 1.5. The player layers are masked out so that the
  // player's own body is not taken for ground, and triggers are ignored.
  return world->Raycast(feet + engine::Vec3{0, 1, 0}, {0, -1, 0}, 2.5f,
                         ~engine::LayerMask::Of({kit::layers::kPlayer, kit::layers::kPlayerSecond}),
                         engine::QueryTriggerInteraction::Ignore)
      .has_value();
}

// The level number is the child's index under the activities' parent, and also its index into
// LevelTimes. Missing win or lose calls are noted and the check goes on; without an Activity, a
// beacon or a free spawn point it stops.
void CheckActivity(engine::Engine& engine, const engine::SceneObject& all, engine::SceneObject& activity, int level,
                   const engine::SceneObject& spawn, float walkSpeed, const game::MyTimer* clock, Faults& f) {
  const std::string name = "level " + std::to_string(level) + " (" + activity.name + ")";
  auto* a = activity.GetComponent<game::Activity>();
  if (!a) {
    f.Add(activity.Path(), name + ": child " + std::to_string(level) + " of Activities carries no Activity");
    return;
  }
  if (!CallsAny(a->OnComplete, "GameManager.ActivityComplete")) {
    f.Add(activity.Path(), name + ": its OnComplete never shows the win panel (GameManager.ActivityComplete)");
  }
  if (!CallsAny(a->OnFailed, "GameManager.ActivityFailed")) {
    f.Add(activity.Path(), name + ": its OnFailed never shows the game-over panel (GameManager.ActivityFailed)");
  }
  // A beacon is a live goal whose OnReached completes this very activity, at once or after a
  // delay. A goal wired to another level's activity is not counted.
  std::vector<const game::ActivityGoal*> beacons;
  for (auto* goal : activity.GetComponentsInChildren<game::ActivityGoal>(true)) {
    if (!LiveUnder(goal->gameObject(), activity)) continue;
    if (Calls(goal->OnReached, activity, "Activity.ActivityComplete") ||
        Calls(goal->OnReached, activity, "Activity.ActivityCompleteAfter")) {
      beacons.push_back(goal);
    }
  }
  if (beacons.empty()) {
    f.Add(activity.Path(), name + ": no beacon whose reaching completes it (ActivityGoal calling Activity.ActivityComplete)");
    return;
  }
  // The level's ground: everything solid outside the activities, and this one's own.
  WalkGrid grid;
  for (auto* c : engine.FindObjectsOfType<engine::Collider>(true)) {
    const engine::SceneObject& o = c->gameObject();
    // Characters are not part of the ground, and the player's own colliders stand at the spawn
    // point, where they would count as a wall.
    if (OfCharacter(o) || Under(o, spawn)) continue;
    // A collider under the activities' parent counts only if it belongs to this activity and is
    // live within it; a wall of level 1 does not block level 2. Everything else counts when it is
    // active in the scene.
    if (Under(o, all) ? Under(o, activity) && LiveUnder(o, activity) : o.activeInHierarchy()) grid.Block(*c);
  }
  engine::Vec3 start = spawn.transform().position();
  if (grid.Blocked(start)) {
    f.Add(spawn.Path(), name + ": the spawn point stands in a wall, the player cannot move from it");
    return;
  }
  // One flood from the spawn point serves every beacon; WalkDistance then reads from it.
  grid.FloodFrom(start);
  for (const game::ActivityGoal* beacon : beacons) {
    const engine::Vec3 at = beacon->transform().position();
    const float walk = grid.WalkDistance(at);
    // A negative distance means the flood never got to the beacon, so there is no walk to time.
    if (walk < 0) {
      f.Add(beacon->gameObject().Path(), name + ": its beacon cannot be reached on foot from the spawn point");
      continue;
    }
    // The time is compared only with a running clock, an entry for this level and a known speed,
    // which also keeps the index in range and the division from being by zero.
    if (clock && static_cast<size_t>(level) < clock->LevelTimes.size() && walkSpeed > 0) {
      const float time = clock->LevelTimes[static_cast<size_t>(level)];
      // A walk of 120 m at 4 m/s takes 30 s: a limit of 25 s is a fault, one of exactly 30 s is
      // not.
      if (walk / walkSpeed > time) {
        char text[160];
        std::snprintf(text, sizeof text, ": its beacon is %.0f m's walk away, more than its %.0f s at walking pace",
                      walk, time);
        f.Add(beacon->gameObject().Path(), name + text);
      }
    }
  }
}

}  // namespace

void ActivityContentCheck::Check(engine::Engine& engine, const game::ActivityManager& manager, const std::string& scene,
                                 std::vector<ContentFault>& out) {
  Faults f{scene, out};
  const game::GameManager* controller = engine.FindObjectOfType<game::GameManager>(true);
  const kit::PlayerController* player = controller ? controller->Player.Get() : nullptr;
  if (!player) {
    // With no GameManager there is no object to point at, so the path is left empty.
    f.Add(controller ? controller->gameObject().Path() : "", "no player (GameManager.Player) to start the level from");
    return;
  }
  const engine::SceneObject& spawn = player->gameObject();
  if (!GroundUnder(engine, spawn.transform().position())) f.Add(spawn.Path(), "the spawn point has no ground under it");
  const engine::SceneObject* all = manager.Activities.Get();
  if (!all) {
    f.Add(manager.gameObject().Path(), "Activities names no parent of the activities");
    return;
  }
  const int count = static_cast<int>(all->childCount());
  // Levels count from 0, so kLastReachable + 1 children are needed: if the last level were 9, then
  // 9 children would be a fault and 10 would not. Those that exist are still checked below.
  if (count <= kLastReachable) {
    f.Add(all->Path(), "holds " + std::to_string(count) + " activities; a player reaches levels 0 to " +
                           std::to_string(kLastReachable));
  }
  const game::MyTimer* clock = Clock(engine);
  if (clock) {
    // The same count applies to the times; a level without an entry is left out of the
    // walking-time check.
    if (static_cast<int>(clock->LevelTimes.size()) <= kLastReachable) {
      f.Add(clock->gameObject().Path(), "LevelTimes holds " + std::to_string(clock->LevelTimes.size()) +
                                            " times; a player reaches levels 0 to " + std::to_string(kLastReachable));
    }
    for (size_t i = 0; i < clock->LevelTimes.size(); ++i) {
      if (clock->LevelTimes[i] <= 0) {
        f.Add(clock->gameObject().Path(), "LevelTimes entry " + std::to_string(i) + " is no time: the level is lost at once");
      }
    }
  }
  const kit::PlayerBody* body = player->body.Get();
  // A player without a body gets speed 0, which turns the walking-time check off.
  const float walkSpeed = body ? body->walkSpeed : 0;
  // Every child is checked, including those past the last reachable level.
  for (int i = 0; i < count; ++i) {
    CheckActivity(engine, *all, *all->GetChild(static_cast<size_t>(i)), i, spawn, walkSpeed, clock, f);
  }
}
