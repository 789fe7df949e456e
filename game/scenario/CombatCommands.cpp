/*
 * Lets scripts aim at soldiers and helicopters, move the player into or out of trigger volumes,
 * and hold and count enemy fire. Each aim target gathers its candidates from the scene as it
 * stands, orders them by distance from the player and gives back a world position. The two volume
 * commands share one measurement of the trigger and differ in the offset they add to its centre.
 * Enemy fire is controlled through the EnemyFireLevers of the engine, whose hit count is cleared
 * by each expectation that reads it.
 */
#include "game/scenario/CombatCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/combat/EnemyFireLevers.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/scenario/ScenarioPlayer.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/Engine.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scenario/ScenarioRunner.h"

namespace game {
namespace {

using engine::Vec3;

bool Flag(const engine::ScenarioArgs& a, size_t i) {
  if (a.Raw(i) == "true") return true;
  if (a.Raw(i) == "false") return false;
  a.Fail(i, "write true or false");
}

// The N-th (from 1) of `things`, nearest the player first.
template <class T>
T* Nth(engine::ScenarioContext& ctx, std::vector<T*> things, const engine::ScenarioArgs& a, const std::string& what) {
  // Argument 0 is the target's own word, so the count sits at 1. Without it the nearest is taken:
  // "enemy" and "enemy 1" pick the same soldier.
  size_t n = 1;
  if (a.Has(1)) {
    long long wanted = a.Integer(1);
    if (wanted < 1) a.Fail(1, "count from 1, the nearest");
    n = static_cast<size_t>(wanted);
  }
  Vec3 from = kit::ScenarioPlayer(ctx).transform().position();
  // Distances are straight lines with height included. The order of two equally distant things is
  // left open by std::sort, so a script cannot rely on which of them comes first.
  std::sort(things.begin(), things.end(), [&](T* l, T* r) {
    return Vec3::Distance(l->transform().position(), from) < Vec3::Distance(r->transform().position(), from);
  });
  // An empty list ends here too, since n is at least 1; past this test the index n - 1 is in
  // range.
  if (n > things.size()) {
    throw engine::ScenarioError("there " + std::string(things.size() == 1 ? "is " : "are ") +
                                std::to_string(things.size()) + " " + what + " to aim at, not " + std::to_string(n));
  }
  return things[n - 1];
}

// A soldier's head, or his trunk: of the parts a hit counts fully (the highest multiplier
// below the head's), the one nearest the middle between feet and head, so a thigh near
// the middle is not taken for it.
Vec3 BodyPart(kit::DamageReceiver& soldier, const engine::ScenarioArgs& a) {
  bool head = false;
  if (a.Has(2)) {
    if (a.Raw(2) == "head") {
      head = true;
    } else if (a.Raw(2) != "body") {
      a.Fail(2, "write head or body");
    }
  }
  std::vector<kit::HitLocationReceiver*> parts = soldier.gameObject().GetComponentsInChildren<kit::HitLocationReceiver>();
  const kit::HitLocationReceiver* headPart = nullptr;
  for (auto* part : parts) {
    if (part->isHead) headPart = part;
  }
  Vec3 feet = soldier.transform().position();
  if (head) {
    if (!headPart) throw engine::ScenarioError(soldier.gameObject().name + " has no head to aim at");
    return headPart->transform().position();
  }
  // With feet at height 0 and the head at 1.7, the middle is at 0.85. Without a head part, a point
  // one unit above the feet stands in for it.
  Vec3 middle = headPart ? (feet + headPart->transform().position()) * 0.5f : feet + Vec3{0, 1, 0};
  const kit::HitLocationReceiver* best = nullptr;
  for (auto* part : parts) {
    if (part->isHead) continue;
    // The higher multiplier wins outright and distance only breaks ties. With the middle at 0.85,
    // take parts of multiplier 1 at heights 1.1 and 1.4 and one of 0.5 at 0.8: the last is nearest
    // but loses, and the first wins the tie at 0.25 against 0.55.
    if (!best || part->damageMultiplier > best->damageMultiplier ||
        (part->damageMultiplier == best->damageMultiplier &&
         Vec3::Distance(part->transform().position(), middle) < Vec3::Distance(best->transform().position(), middle))) {
      best = part;
    }
  }
  // A soldier with no part besides a head is still aimed at, through the middle point itself.
  return best ? best->transform().position() : middle;
}

// Gathers one side, victims or enemies, and lets Nth choose the soldier and BodyPart the point on
// him. A soldier marked dead or out of hit points is left out, so after a kill the same count can
// name the next one further away.
Vec3 AimAtSoldier(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a, bool victims) {
  if (a.size() > 3) a.Fail(3, "write at most a count and head or body");
  std::vector<kit::DamageReceiver*> living;
  for (kit::DamageReceiver* r : ctx.engine().FindObjectsOfType<kit::DamageReceiver>()) {
    if (r->victom == victims && !r->dead && r->hitPoints > 0) living.push_back(r);
  }
  return BodyPart(*Nth(ctx, living, a, victims ? "living victims" : "living enemies"), a);
}

// A helicopter has no head or body choice, so the aim is its transform's position and a third
// argument is refused. One that has detonated no longer counts.
Vec3 AimAtHelicopter(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  if (a.size() > 2) a.Fail(2, "write at most a count");
  std::vector<kit::ExplosiveProp*> flying;
  for (kit::ExplosiveProp* prop : ctx.engine().FindObjectsOfType<kit::ExplosiveProp>()) {
    if (prop->isHelicopter && !prop->detonated) flying.push_back(prop);
  }
  return Nth(ctx, flying, a, "helicopters")->transform().position();
}

// The trigger volume a path names: its centre and half its size, in the world.
struct Volume {
  Vec3 centre;
  // Stays as it is for a trigger that is not a box, because only a box's size is read.
  Vec3 half{1, 1, 1};
};

// Finds the object the path names and measures its first trigger collider; solid colliders on the
// same object are passed over. A path that leads nowhere or an object without a trigger ends the
// command before the player is moved.
Volume TriggerVolume(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  engine::ScenarioTarget target = engine::ScenarioPath::ResolveObject(ctx.engine(), a.Word(0));
  engine::SceneObject* object = target.sceneObject();
  if (!object) throw engine::ScenarioError(a.Word(0) + ": " + target.missing);
  engine::Collider* trigger = nullptr;
  for (engine::Collider* c : object->GetComponents<engine::Collider>()) {
    if (c->isTrigger && !trigger) trigger = c;
  }
  if (!trigger) throw engine::ScenarioError(a.Word(0) + " has no trigger volume");
  Volume v;
  // The collider's centre is in the object's own space, so it has to go through the transform to
  // be a world position.
  v.centre = object->transform().TransformPoint(trigger->center);
  if (auto* box = dynamic_cast<engine::BoxCollider*>(trigger)) {
    // The size is in local units too: a box 4 wide on an object scaled by 2 has a half width of 4
    // in the world.
    Vec3 s = object->transform().lossyScale();
    v.half = {box->size.x * s.x * 0.5f, box->size.y * s.y * 0.5f, box->size.z * s.z * 0.5f};
  }
  return v;
}

void PutPlayer(engine::ScenarioContext& ctx, Vec3 feet) {
  kit::PlayerController& player = kit::ScenarioPlayer(ctx);
  if (player.body) {
    player.body->Teleport(feet);
  } else {
    player.transform().SetPosition(feet);
  }
}

}  // namespace

void RegisterGameCombatCommands() {
  // Feet on the volume's floor, in its middle; or beside it, 2 m clear of its side.
  engine::ScenarioRunner::AddCommand("player enter", "Type.field",
                                     [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    Volume v = TriggerVolume(ctx, a);
    // The 0.05 keeps the feet just above the floor: a centre at height 1.5 with a half height of
    // 1.5 puts them at 0.05.
    PutPlayer(ctx, v.centre - Vec3{0, v.half.y - 0.05f, 0});
  });
  engine::ScenarioRunner::AddCommand("player leave", "Type.field",
                                     [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    Volume v = TriggerVolume(ctx, a);
    // The sideways step runs along the world's x axis, at the same height as entering. A half
    // width of 3 puts the player 5 from the centre.
    PutPlayer(ctx, v.centre + Vec3{v.half.x + 2, 0.05f - v.half.y, 0});
  });
  engine::ScenarioRunner::AddCommand("enemies fire", "true|false",
                                     [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    // The lever says whether fire is held, so the script's word is turned round: "enemies fire
    // false" sets holdFire to true.
    EnemyFireLevers::Of(ctx.engine()).holdFire = !Flag(a, 0);
  });
  engine::ScenarioRunner::AddCommand("expect hits", "player N",
                                     [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    if (a.Raw(0) != "player") a.Fail(0, "write player");
    long long wanted = a.Integer(1);
    EnemyFireLevers& levers = EnemyFireLevers::Of(ctx.engine());
    // The count is taken and zeroed before the check, so the next expectation starts from 0 even
    // when this one fails.
    const int hits = levers.playerHits;
    levers.playerHits = 0;
    ctx.Expect(hits == wanted, "the player took " + std::to_string(hits) + " hits from enemy fire, expected " +
                                   std::to_string(wanted));
  });
  kit::AddScenarioAimTarget("enemy", [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    return AimAtSoldier(ctx, a, false);
  });
  kit::AddScenarioAimTarget("victim", [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    return AimAtSoldier(ctx, a, true);
  });
  kit::AddScenarioAimTarget("helicopter", AimAtHelicopter);
}

}  // namespace game
