/*
 * Gives scripts two levers over a running mission: destroying flying helicopters through damage,
 * and setting the mission's time count. Both check their argument and the state of the scene
 * before they change anything, so a refused command leaves the mission as it was.
 */
#include "game/scenario/MissionCommands.h"

#include <string>
#include <vector>

#include "game/mission/GamePlay.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/Engine.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"

namespace game {
namespace {

// Shoots down gunships through their damage operation, so each goes off as the player's
// shots would set it off: counted, replaced while more are needed, after its delay.
void KillHelicopters(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  std::vector<kit::ExplosiveProp*> flying;
  for (kit::ExplosiveProp* prop : ctx.engine().FindObjectsOfType<kit::ExplosiveProp>()) {
    if (prop->isHelicopter && prop->enabled() && !prop->detonated) flying.push_back(prop);
  }
  size_t wanted = flying.size();
  // Only a bare all keeps the full count; a quoted "all" is read as a number like other words.
  if (a.Raw(0) != "all" || a[0].quoted) {
    long long n = a.Integer(0);
    if (n < 0) a.Fail(0, "write a count of 0 or more, or all");
    wanted = static_cast<size_t>(n);
  }
  // Tested before the first hit, so asking for 3 with 2 flying destroys none.
  if (wanted > flying.size())
    throw engine::ScenarioError("only " + std::to_string(flying.size()) + " helicopters are flying to shoot down");
  // One point more than is left, so a single call uses up the hit points: 100 remaining takes 101
  // damage.
  for (size_t i = 0; i < wanted; ++i) flying[i]->TakeDamage(flying[i]->hitPoints + 1);
}

void MissionTime(engine::ScenarioContext&, const engine::ScenarioArgs& a) {
  double left = a.Number(0);
  if (left < 0) a.Fail(0, "write the seconds left, 0 or more");
  // The mission is looked up at each call, as the current one may change when a script loads
  // another scene.
  GamePlay* mission = GamePlay::Current();
  if (!mission) throw engine::ScenarioError("no mission is loaded");
  mission->timeCount = static_cast<float>(left);
}

}  // namespace

void RegisterGameMissionCommands() {
  engine::ScenarioRunner::AddCommand("kill helicopters", "N|all", KillHelicopters);
  engine::ScenarioRunner::AddCommand("mission time", "SECONDS", MissionTime);
}

}  // namespace game
