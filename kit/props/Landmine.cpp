/*
 * Sets off an explosive prop when the player enters the trigger or a hit arrives. Both routes meet
 * in Trigger, which disarms the mine and calls Detonate, passing over the explosive's hit points
 * but not its damageDelay.
 */
#include "kit/props/Landmine.h"

#include "kit/props/ExplosiveProp.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace kit {
namespace {

// Climbs the parents because the collider that enters may belong to a child of the tagged object.
bool IsPlayer(const engine::SceneObject& o) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
    if (t->gameObject().CompareTag("Player")) return true;
  }
  return false;
}

}  // namespace

ENGINE_DEFINE_COMPONENT(Landmine, engine::Behaviour)

void Landmine::Reflect(engine::TypeBuilder<Landmine>& t) {
  t.Field("explosive", &Landmine::explosive).Field("armed", &Landmine::armed);
  t.Op("TakeDamage", static_cast<void (Landmine::*)(float)>(&Landmine::TakeDamage)).Op("Trigger", &Landmine::Trigger);
}

void Landmine::TakeDamage(const DamageInfo& hit) { TakeDamage(hit.amount); }

void Landmine::TakeDamage(float /*amount*/) { Trigger(); }

void Landmine::Trigger() {
  if (!armed) return;
  if (!explosive) explosive = GetComponent<ExplosiveProp>();
  // Still armed at this point, so a mine with no explosive prop can be triggered again later.
  if (!explosive) return;
  armed = false;
  explosive->Detonate();
}

void Landmine::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.gameObject())) Trigger();
}

}  // namespace kit
