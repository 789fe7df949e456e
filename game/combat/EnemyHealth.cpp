/*
 * Finds a source of hit points up the hierarchy, an explosive prop for a helicopter and a damage
 * receiver otherwise, and eases a bar towards the share that is left. OnStart takes the current
 * points as the maximum, so it must run before they drop.
 */
#include "game/combat/EnemyHealth.h"

#include "kit/damage/DamageReceiver.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace game {

ENGINE_DEFINE_COMPONENT(EnemyHealth, engine::Behaviour)

void EnemyHealth::Reflect(engine::TypeBuilder<EnemyHealth>& t) {
  t.Field("enemyHealthObject", &EnemyHealth::enemyHealthObject)
      .Field("enemyHealthBar", &EnemyHealth::enemyHealthBar)
      .Field("enemyMaxHitPoints", &EnemyHealth::enemyMaxHitPoints)
      .Field("CD", &EnemyHealth::CD)
      .Field("isHelicopter", &EnemyHealth::isHelicopter)
      .Field("nPCAttackHeli", &EnemyHealth::nPCAttackHeli);
}

void EnemyHealth::OnStart() {
  if (isHelicopter) {
    nPCAttackHeli = gameObject().GetComponentInParent<kit::ExplosiveProp>();
    if (nPCAttackHeli) enemyMaxHitPoints = nPCAttackHeli->hitPoints;
  } else {
    CD = gameObject().GetComponentInParent<kit::DamageReceiver>();
    if (CD) enemyMaxHitPoints = CD->hitPoints;
  }
}

void EnemyHealth::OnUpdate() {
  float h = 0;
  if (isHelicopter) {
    if (nPCAttackHeli) h = nPCAttackHeli->hitPoints;
  } else if (CD) {
    h = CD->hitPoints;
  }
  // Without a source h stays 0 and the bar hides. Both bounds together also ensure a positive
  // maximum for the division below.
  const bool shown = h > 0 && h < enemyMaxHitPoints;
  // A hidden bar need not face anyone; turning it moved its whole subtree every frame.
  if (engine::Camera* camera = engine::Camera::main(); camera && shown) transform().LookAt(camera->transform().position());
  if (shown && enemyHealthBar) {
    float fill = enemyHealthBar->fillAmount();
    // Closes a quarter of the gap per frame: with 60 of 100 points left, a fill of 1 goes to 0.9,
    // then 0.825.
    enemyHealthBar->SetFillAmount(fill + (h / enemyMaxHitPoints - fill) * 0.25f);
  }
  if (enemyHealthObject && enemyHealthObject->activeSelf() != shown) enemyHealthObject->SetActive(shown);
}

}  // namespace game
