/*
 * Runs a fuse and an alarm side by side. The fuse compares scaled time with the moment of enabling
 * and sets off the explosive prop on the same object through ordinary damage. Each collision
 * starts its own alarm sequence over the enemies present at that moment.
 */
#include "game/combat/GrenadeObject.h"

#include <vector>

#include "kit/ai/EnemyAI.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

constexpr float kAlarmRadius = 20;

}  // namespace

ENGINE_DEFINE_COMPONENT(GrenadeObject, engine::Behaviour)

void GrenadeObject::Reflect(engine::TypeBuilder<GrenadeObject>& t) {
  t.Field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt)
      .Field("startTime", &GrenadeObject::startTime)
      .Field("ExplosiveObjectComponent", &GrenadeObject::ExplosiveObjectComponent);
}

void GrenadeObject::OnStart() { ExplosiveObjectComponent = GetComponent<kit::ExplosiveProp>(); }

// Enabling the object again restarts the fuse from the full time.
void GrenadeObject::OnEnable() { startTime = static_cast<float>(engine::Time::time()); }

void GrenadeObject::OnUpdate() {
  // The damage is one point more than the prop has left, so 100 points take 101.
  kit::ExplosiveProp* prop = ExplosiveObjectComponent.Get();
  // Repeats every frame once burnt; the prop goes off only once.
  if (prop && engine::Time::time() > startTime + fuseTimeAmt) prop->TakeDamage(prop->hitPoints + 1);
}

void GrenadeObject::OnCollisionEnter(const engine::Collision&) { StartSequence(CheckNearestEnemyAndActivate()); }

engine::Sequence GrenadeObject::CheckNearestEnemyAndActivate() {
  // Held as Refs because the list outlives the waits below; an enemy destroyed meanwhile reads as
  // null and is skipped.
  std::vector<engine::Ref<kit::EnemyAI>> enemies;
  for (kit::EnemyAI* enemy : gameObject().engine().FindObjectsOfType<kit::EnemyAI>()) enemies.emplace_back(enemy);
  for (const engine::Ref<kit::EnemyAI>& enemy : enemies) {
    // The waits add up: ten enemies take up to two seconds, and each distance is measured after
    // its wait, from where both are by then.
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 0.2f));
    if (!enemy) continue;
    if (engine::Vec3::Distance(enemy->transform().position(), transform().position()) < kAlarmRadius &&
        !enemy->huntPlayer) {
      enemy->huntPlayer = true;
    }
  }
}

}  // namespace game
