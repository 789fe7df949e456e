/*
 * Adapts the shared enemy rifle to a soldier driven by the kit's AI. OnEnable finds the AI, the
 * player and his weapon effects; the overrides then answer the rifle's questions about aim, eye
 * heights, ray mask and target from the AI's state at that moment. Without an AI they answer zero,
 * null or false.
 */
#include "game/combat/NPCAttack.h"

#include "game/combat/WeaponEffects.h"
#include "kit/ai/EnemyAI.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(NPCAttack, engine::Behaviour)

void NPCAttack::Reflect(engine::TypeBuilder<NPCAttack>& t) {
  t.Field("AIComponent", &NPCAttack::AIComponent);
  ReflectRifle(t);
}

void NPCAttack::OnEnable() {
  AIComponent = GetComponent<kit::EnemyAI>();
  // The player may be missing (a level without him): what is not found stays unset.
  if (auto* player = gameObject().engine().FindObjectOfType<kit::PlayerController>()) {
    if (player->weapons) WeaponEffectsComponent = player->weapons->GetComponentInChildren<WeaponEffects>();
    playerObj = &player->gameObject();
    FPSWalker = player->GetComponent<kit::PlayerBody>();
    aSource = GetComponent<engine::AudioSource>();
  }
  // The first shot is never held back, and the flash starts dark.
  shootStartTime = -2 * fireRate;
}

// Three cases pass: the AI targets the player, it targets his leanObject, or its targetAI is
// enabled. The last does not look at `target`, so a soldier with an enabled targetAI passes even
// when `target` is unset.
bool NPCAttack::EngagingValidTarget() const {
  const kit::EnemyAI* ai = AIComponent.Get();
  if (!ai) return false;
  engine::SceneObject* target = ai->target.Get();
  if (target && ai->player && target == ai->player.Get()) return true;
  const kit::PlayerBody* body = FPSWalker.Get();
  if (target && body && body->leanObject && target == body->leanObject.Get()) return true;
  return ai->targetAI && ai->targetAI->enabled();
}

engine::Vec3 NPCAttack::Sighting() const { return AIComponent ? AIComponent->lastVisibleTargetPosition : engine::Vec3{}; }

float NPCAttack::EyeHeight() const { return AIComponent ? AIComponent->eyeHeight : 0; }

float NPCAttack::TargetEyeHeight() const { return AIComponent ? AIComponent->targetEyeHeight : 0; }

engine::SceneObject* NPCAttack::TargetUpObject() const { return AIComponent ? AIComponent->player.Get() : nullptr; }

int NPCAttack::RayMask() const { return AIComponent ? AIComponent->sightMask : 0; }

// Looser than EngagingValidTarget: a targetAI that is set but disabled still counts here.
bool NPCAttack::FightsSoldier() const { return AIComponent && AIComponent->targetAI; }

}  // namespace game
