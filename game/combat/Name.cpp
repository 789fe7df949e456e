/*
 * Activates a referenced object when the scene operation Exe arrives through ExeNamed; with the
 * reference unset, nothing happens.
 */
#include "game/combat/Name.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Name, engine::Behaviour)

void Name::Reflect(engine::TypeBuilder<Name>& t) { t.Field("m", &Name::m).Op("Exe", &Name::ExeNamed); }

void Name::Exe(const std::string&, const std::string&) {
  if (m) m->SetActive(true);
}

}  // namespace game
