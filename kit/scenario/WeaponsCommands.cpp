/*
 * Scenario commands that make the player shoot and change weapons by calling the weapon and
 * inventory directly, without going through input. Each one looks up the player and inventory
 * anew, then runs the session one frame at a time while it waits. A frame budget bounds that wait,
 * so a weapon that never gets ready cannot hang the script.
 */
#include <string>

#include "kit/player/PlayerController.h"
#include "kit/scenario/KitCommands.h"
#include "kit/scenario/ScenarioPlayer.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"

namespace kit {
namespace {

constexpr long long kMaxShots = 10000;
// Time a command waits for a weapon beyond its own fire rate and reloads.
constexpr double kSlackSeconds = 5;

WeaponInventory& Inventory(PlayerController& player) {
  WeaponInventory* inv = WeaponInventory::Of(player);
  if (!inv) throw engine::ScenarioError("the player has no weapon inventory");
  return *inv;
}

// The budget assumes the worst case, a reload and a weapon switch for every shot. With a fire rate
// of 0.1, a reload of 2 and a switch of 0.4, ten shots get 10 * 2.5 + 5 = 30 seconds.
void FireShots(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  long long wanted = a.Has(0) ? a.Integer(0) : 1;
  if (wanted < 1 || wanted > kMaxShots) a.Fail(0, "fire 1 to " + std::to_string(kMaxShots) + " shots");
  WeaponInventory& inv = Inventory(ScenarioPlayer(ctx));
  Weapon* weapon = inv.currentWeapon.Get();
  if (!weapon) throw engine::ScenarioError("the player holds no weapon");
  double perShot = weapon->fireRate + weapon->reloadTime + inv.switchTime;
  int64_t budget = ctx.session().FramesFor(static_cast<double>(wanted) * perShot + kSlackSeconds);
  long long fired = 0;
  while (fired < wanted && budget > 0) {
    // Read again on each pass, since the frames run below may change the weapon in hand.
    weapon = inv.currentWeapon.Get();
    // A shot costs no frame and no budget; only refusals do. On an empty clip Fire starts the
    // reload itself, so the loop just has to keep asking.
    if (weapon && weapon->Fire()) {
      ++fired;
      continue;
    }
    ctx.session().RunFrames(1);
    --budget;
  }
  if (fired < wanted) {
    ctx.Fail("fired " + std::to_string(fired) + " of " + std::to_string(wanted) +
             " shots; the weapon would not fire (paused, dead, or out of time)");
  }
}

void SelectWeapon(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  long long position = a.Integer(0);
  WeaponInventory& inv = Inventory(ScenarioPlayer(ctx));
  // Positions count from 1. The size check comes first, so the cast to int only sees values that
  // fit.
  if (position < 1 || position > static_cast<long long>(inv.weapons.size()) ||
      !inv.IsSelectable(static_cast<int>(position))) {
    a.Fail(0, "the player carries no weapon at position " + std::to_string(position) + " (positions 1 to " +
                  std::to_string(inv.weapons.size()) + ")");
  }
  inv.SelectWeapon(static_cast<int>(position));
  int64_t budget = ctx.session().FramesFor(inv.switchTime + kSlackSeconds);
  while (inv.switching && budget-- > 0) ctx.session().RunFrames(1);
}

}  // namespace

void RegisterKitWeaponsCommands() {
  engine::ScenarioRunner::AddCommand("player fire", "[N]", FireShots);
  engine::ScenarioRunner::AddCommand("player weapon", "POSITION", SelectWeapon);
}

}  // namespace kit
