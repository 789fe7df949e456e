/*
 * Holds descriptive text for a character model and exposes it to the type registry, with no
 * behaviour of its own.
 */
#include "game/secondflow/CharacterInfo.h"

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CharacterInfo, engine::Component)

void CharacterInfo::Reflect(engine::TypeBuilder<CharacterInfo>& t) {
  t.Field("CharacterType", &CharacterInfo::CharacterType)
      .Field("Name", &CharacterInfo::Name)
      .Field("Description", &CharacterInfo::Description);
}

}  // namespace game
