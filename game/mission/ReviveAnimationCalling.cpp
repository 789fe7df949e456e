/*
 * Lets an animation open the failed panel: the CallFromAnimation op finds the GamePlay in the
 * scene and calls ShowFailedPanel, or does nothing without one.
 */
#include "game/mission/ReviveAnimationCalling.h"

#include "game/mission/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ReviveAnimationCalling, engine::Component)

void ReviveAnimationCalling::Reflect(engine::TypeBuilder<ReviveAnimationCalling>& t) {
  t.Op("CallFromAnimation", &ReviveAnimationCalling::CallFromAnimation);
}

void ReviveAnimationCalling::CallFromAnimation() {
  if (auto* mission = gameObject().engine().FindObjectOfType<GamePlay>()) mission->ShowFailedPanel();
}

}  // namespace game
