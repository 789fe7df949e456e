#include "game/core/PlayerPrefsManager.h"

#include "platform/engine/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(PlayerPrefsManager, engine::Component)

void PlayerPrefsManager::Reflect(engine::TypeBuilder<PlayerPrefsManager>&) {}

}  // namespace game
