/*
 * Sorts the colliders inside a blast sphere into lists of distinct targets, one list per kind.
 * Around builds the lists before any damage is dealt; the caller then damages receivers and
 * players itself and leaves the props to DamageProps. One object can land in several lists, for
 * instance as both explosive and landmine.
 */
#include "kit/props/BlastTargets.h"

#include <algorithm>

#include "kit/contract/DamageInfo.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingProp.h"
#include "kit/props/Landmine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kit {
namespace {

template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
  // Null results of a component lookup are dropped here, so callers pass them on unchecked. The
  // search is linear over the list.
  if (item && std::find(list.begin(), list.end(), engine::Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void Damage(const std::vector<engine::Ref<T>>& list, float amount) {
  for (const auto& item : list) {
    // Each reference is tested just before use, since damage dealt to an earlier item can run
    // other objects' code.
    if (item) item->TakeDamage(DamageInfo{.amount = amount});
  }
}

}  // namespace

BlastTargets BlastTargets::Around(const ExplosiveProp& source, engine::Vec3 centre, float radius, int layerMask) {
  BlastTargets t;
  const engine::Transform& own = source.transform();
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, layerMask,
                                                          engine::QueryTriggerInteraction::Ignore)) {
    engine::SceneObject& o = c->gameObject();
    if (o.transform().IsChildOf(own)) continue;
    // Receivers and players are searched for up the parents, because a hit collider may sit on a
    // limb; the props below must be on the collider's own object.
    AddOnce(t.receivers, o.GetComponentInParent<DamageReceiver>());
    AddOnce(t.players, o.GetComponentInParent<PlayerController>());
    AddOnce(t.falling, o.GetComponent<FallingProp>());
    AddOnce(t.breakable, o.GetComponent<BreakableProp>());
    AddOnce(t.explosive, o.GetComponent<ExplosiveProp>());
    AddOnce(t.landmines, o.GetComponent<Landmine>());
    AddOnce(t.bodies, c->attachedRigidbody());
  }
  return t;
}

void BlastTargets::DamageProps(float amount) const {
  Damage(falling, amount);
  Damage(breakable, amount);
  Damage(explosive, amount);
  Damage(landmines, amount);
}

}  // namespace kit
