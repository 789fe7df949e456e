/*
 * Throws a grenade by cloning a template in front of the given origin, setting its velocity and,
 * if asked, starting its fuse. Weapon::Fire calls Throw in place of its ray casts when this
 * component sits beside the weapon.
 */
#include "kit/weapons/FragGrenadeThrower.h"

#include "kit/props/ExplosiveProp.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

namespace {

// The reference is used after the wait, so Throw starts this sequence on the very component it
// refers to.
engine::Sequence Fuse(ExplosiveProp& explosive, double seconds) {
  co_await engine::WaitForSeconds{seconds};
  explosive.Detonate();
}

}  // namespace

ENGINE_DEFINE_COMPONENT(FragGrenadeThrower, engine::Component)

void FragGrenadeThrower::Reflect(engine::TypeBuilder<FragGrenadeThrower>& t) {
  t.Field("grenade", &FragGrenadeThrower::grenade)
      .Field("throwSpeed", &FragGrenadeThrower::throwSpeed)
      .Field("upwardSpeed", &FragGrenadeThrower::upwardSpeed)
      .Field("spawnDistance", &FragGrenadeThrower::spawnDistance)
      .Field("fuseTime", &FragGrenadeThrower::fuseTime)
      .Field("lastThrown", &FragGrenadeThrower::lastThrown);
}

engine::SceneObject* FragGrenadeThrower::Throw(engine::Vec3 origin, engine::Vec3 direction) {
  if (!grenade) return nullptr;
  engine::Vec3 dir = direction.Normalized();
  engine::SceneObject& copy =
      gameObject().engine().Clone(*grenade, origin + dir * spawnDistance, engine::Quat::LookRotation(dir));
  copy.SetActive(true);
  if (auto* body = copy.GetComponent<engine::Rigidbody>()) {
    // The lift is along world up, not the view's up. With the defaults a level throw leaves at 14
    // forward and 2.5 up, a throw straight up at 16.5.
    body->SetVelocity(dir * throwSpeed + engine::Vec3::Up() * upwardSpeed);
  }
  // On the grenade itself, so the fuse burns on whatever the thrower does meanwhile.
  auto* explosive = copy.GetComponent<ExplosiveProp>();
  if (explosive && fuseTime > 0) explosive->StartSequence("fuse", Fuse(*explosive, fuseTime));
  lastThrown = &copy;
  return &copy;
}

}  // namespace kit
