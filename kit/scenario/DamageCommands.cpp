/*
 * Provides scenario commands that kill enemies or victims and check how many components of a type
 * are live. Both kill commands share Kill, which filters the living receivers, checks the
 * requested count, sorts by distance and then damages them one by one. A request that cannot be
 * met throws before anyone is hurt.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/scenario/KitCommands.h"
#include "platform/core/TypeInfo.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioPath.h"
#include "platform/scenario/ScenarioRunner.h"

namespace kit {
namespace {

// How many the line asks for: a count, or every one there is.
size_t Wanted(const engine::ScenarioArgs& a, size_t available) {
  if (a.Raw(0) == "all" && !a[0].quoted) return available;
  long long n = a.Integer(0);
  // Refused before the cast below, which would turn -1 into a huge unsigned count.
  if (n < 0) a.Fail(0, "write a count of 0 or more, or all");
  return static_cast<size_t>(n);
}

// Kills through the damage operation, as the player's shots would, nearest first.
void Kill(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a, bool victims) {
  auto* player = ctx.engine().FindObjectOfType<PlayerController>();
  std::vector<DamageReceiver*> alive;
  for (DamageReceiver* r : ctx.engine().FindObjectsOfType<DamageReceiver>()) {
    // `victims` picks which side is wanted: receivers whose `victom` flag equals it are kept, and
    // disabled or dead ones are passed over.
    if (r->enabled() && !r->dead && r->victom == victims) alive.push_back(r);
  }
  size_t n = Wanted(a, alive.size());
  const char* what = victims ? "victims" : "ordinary enemies";
  if (n > alive.size())
    throw engine::ScenarioError("only " + std::to_string(alive.size()) + " " + what + " are alive to kill");
  // With no player the origin stands in, the receivers keep the order they were found in, and the
  // attacker is null.
  engine::Vec3 from = player ? player->transform().position() : engine::Vec3{};
  if (player) {
    std::stable_sort(alive.begin(), alive.end(), [&](DamageReceiver* x, DamageReceiver* y) {
      // Squared lengths sort the same way as distances and need no square root; the stable sort
      // keeps ties in found order.
      return (x->transform().position() - from).SqrLength() < (y->transform().position() - from).SqrLength();
    });
  }
  engine::Transform* attacker = player ? &player->transform() : nullptr;
  for (size_t i = 0; i < n; ++i) {
    DamageReceiver& r = *alive[i];
    engine::Vec3 direction = (r.transform().position() - from).Normalized();
    // One more than what is left: 80 points get a hit of 81, and a negative value is raised to 0
    // first, so the amount is still at least 1.
    r.TakeDamage(DamageInfo{.amount = std::max(r.hitPoints, 0.0f) + 1,
                            .attackDirection = direction,
                            .attackerPosition = from,
                            .attacker = attacker,
                            .isPlayerAttack = true});
  }
}

void ExpectCount(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  const engine::TypeInfo& type = engine::ScenarioPath::FindType(a.Word(0));
  long long wanted = a.Integer(1);
  long long live = 0;
  for (engine::SceneObject* o : ctx.engine().AllObjects()) {
    if (o->IsDestroying() || !o->activeInHierarchy()) continue;
    // Components are counted, not objects, so two matching ones on an object add 2. IsA lets
    // derived types match as well.
    for (const auto& c : o->components()) live += c->enabled() && c->GetType().IsA(type) ? 1 : 0;
  }
  ctx.Expect(live == wanted, std::to_string(live) + " live active " + type.name);
}

}  // namespace

void RegisterKitDamageCommands() {
  engine::ScenarioRunner::AddCommand("kill enemies", "N|all", [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    Kill(ctx, a, false);
  });
  engine::ScenarioRunner::AddCommand("kill victims", "N|all", [](engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
    Kill(ctx, a, true);
  });
  engine::ScenarioRunner::AddCommand("expect count", "Type N", ExpectCount);
}

}  // namespace kit
