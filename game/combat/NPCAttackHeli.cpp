/*
 * Adapts the shared enemy rifle to a gunship, reading aim, eye heights, ray mask and target from
 * the helicopter component found in OnStart. Only the player or his leanObject is a valid target;
 * TargetUpObject and FightsSoldier are not overridden, so the base class answers those.
 */
#include "game/combat/NPCAttackHeli.h"

#include "game/combat/HeliControler.h"
#include "game/combat/WeaponEffects.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(NPCAttackHeli, engine::Behaviour)

void NPCAttackHeli::Reflect(engine::TypeBuilder<NPCAttackHeli>& t) {
  t.Field("AIComponent", &NPCAttackHeli::AIComponent).Field("heliControler", &NPCAttackHeli::heliControler);
  ReflectRifle(t);
}

void NPCAttackHeli::OnStart() {
  AIComponent = GetComponent<HeliControler>();
  // Both references name one component: the aiming overrides read AIComponent, the isDestroyed
  // checks read heliControler.
  heliControler = AIComponent;
  if (auto* player = gameObject().engine().FindObjectOfType<kit::PlayerController>()) {
    if (player->weapons) WeaponEffectsComponent = player->weapons->GetComponentInChildren<WeaponEffects>();
    playerObj = &player->gameObject();
    FPSWalker = player->GetComponent<kit::PlayerBody>();
  }
  aSource = GetComponent<engine::AudioSource>();
  // Puts the last shot two intervals before time zero: a fireRate of 0.1 gives -0.2.
  shootStartTime = -2 * fireRate;
}

bool NPCAttackHeli::EngagingValidTarget() const {
  const HeliControler* heli = AIComponent.Get();
  if (!heli || !heli->target) return false;
  // The check above has ruled out an unset target, so two unset references cannot match here and
  // pass for the player.
  if (heli->target == heli->playerTransform) return true;
  const kit::PlayerBody* body = FPSWalker.Get();
  return body && body->leanObject && heli->target.Get() == body->leanObject.Get();
}

engine::Vec3 NPCAttackHeli::Sighting() const { return AIComponent ? AIComponent->lastVisibleTargetPosition : engine::Vec3{}; }

float NPCAttackHeli::EyeHeight() const { return AIComponent ? AIComponent->eyeHeight : 0; }

float NPCAttackHeli::TargetEyeHeight() const { return AIComponent ? AIComponent->targetEyeHeight : 0; }

int NPCAttackHeli::RayMask() const { return AIComponent ? AIComponent->searchMask : 0; }

bool NPCAttackHeli::PlayerLayerHurts() const {
  // The base rule must hold as well; without a heliControler it decides alone.
  return EnemyRifle::PlayerLayerHurts() && !(heliControler && heliControler->isDestroyed);
}

bool NPCAttackHeli::FlashAllowed() const { return !(heliControler && heliControler->isDestroyed); }

}  // namespace game
