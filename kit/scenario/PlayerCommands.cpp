/*
 * Gives scenarios commands to aim, move and hurt the player, and keeps a table of named aim
 * targets that other code can extend. Each command finds the player through ScenarioPlayer when it
 * runs, which throws if there is none. Aiming goes through AimPoint to the camera controller,
 * moving goes through the body when there is one, and damage takes the player's ordinary
 * TakeDamage path.
 */
#include <map>
#include <string>
#include <utility>

#include "kit/player/CameraController.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/scenario/KitCommands.h"
#include "kit/scenario/ScenarioPlayer.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioPath.h"
#include "platform/scenario/ScenarioRunner.h"

namespace kit {

PlayerController& ScenarioPlayer(engine::ScenarioContext& ctx) {
  // Looked up on every call and not cached, so a command run after a level change gets the player
  // loaded then.
  auto* player = ctx.engine().FindObjectOfType<PlayerController>();
  if (!player) throw engine::ScenarioError("no active PlayerController is loaded");
  return *player;
}

namespace {

std::map<std::string, ScenarioAimTarget>& AimTargets() {
  // Created on the first call, so AddScenarioAimTarget finds the table ready whenever it is
  // called.
  static std::map<std::string, ScenarioAimTarget> targets;
  return targets;
}

engine::Vec3 AimPoint(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  auto named = AimTargets().find(a.Raw(0));
  // A known name receives all the arguments and reads its own extra ones. A quoted word is never
  // taken as a name and falls through to the three-number form.
  if (!a[0].quoted && named != AimTargets().end()) return named->second(ctx, a);
  if (a.size() != 3) a.Fail(0, "write X Y Z, or what to aim at");
  return {static_cast<float>(a.Number(0)), static_cast<float>(a.Number(1)), static_cast<float>(a.Number(2))};
}

engine::Vec3 Point(const engine::ScenarioArgs& a) {
  return {static_cast<float>(a.Number(0)), static_cast<float>(a.Number(1)), static_cast<float>(a.Number(2))};
}

}  // namespace

// Adding a name a second time replaces the earlier target.
void AddScenarioAimTarget(std::string name, ScenarioAimTarget find) { AimTargets()[std::move(name)] = std::move(find); }

void RegisterKitPlayerCommands() {
  engine::ScenarioRunner::AddCommand("player aim", "X|WHAT [Y|N] [Z|PART]",
                                     [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    PlayerController& player = ScenarioPlayer(ctx);
    if (!player.cameraController) throw engine::ScenarioError("the player has no camera controller to aim with");
    player.cameraController->LookAt(AimPoint(ctx, a));
  });
  engine::ScenarioRunner::AddCommand("player move", "X|PATH [Y] [Z]", [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    PlayerController& player = ScenarioPlayer(ctx);
    engine::Vec3 feet;
    if (a.size() == 1) {
      // A place the level marks (its assault position), wherever its layout puts it.
      engine::ScenarioTarget target = engine::ScenarioPath::ResolveObjectOrPath(ctx.engine(), a.Word(0));
      if (!target.sceneObject()) throw engine::ScenarioError(a.Word(0) + ": " + target.missing);
      // The feet go slightly above the mark: a mark at height 2 puts them at 2.05.
      feet = target.sceneObject()->transform().position() + engine::Vec3{0, 0.05f, 0};
    } else {
      feet = Point(a);
    }
    if (player.body) {
      // A player with a body is moved through it; setting the transform is only for one without.
      player.body->Teleport(feet);
    } else {
      player.transform().SetPosition(feet);
    }
  });
  engine::ScenarioRunner::AddCommand("damage player", "AMOUNT", [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    double amount = a.Number(0);
    // Refused here with a message, because TakeDamage would ignore such an amount silently.
    if (!(amount > 0)) a.Fail(0, "damage is more than 0");
    // No attacker is given, so lastAttacker becomes null. On a player already dead the command
    // changes nothing.
    ScenarioPlayer(ctx).TakeDamage(DamageInfo{.amount = static_cast<float>(amount)});
  });
}

}  // namespace kit
