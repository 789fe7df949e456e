/*
 * Reveals a fixed phrase one character at a time between two texts that are visible from the first
 * step.
 */
#include "game/secondflow/TypeWritter.h"

#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TypeWritter, engine::Behaviour)

void TypeWritter::Reflect(engine::TypeBuilder<TypeWritter>& t) {
  t.Field("delay", &TypeWritter::delay).Field("FullText", &TypeWritter::FullText);
  t.Op("TypeTo", &TypeWritter::TypeTo);
}

engine::Sequence TypeWritter::texttobe(std::string firstname, std::string Destination) {
  // Each run overwrites FullText, so a value set through the registered field does not survive it.
  FullText = kPhrase;
  // The bound is inclusive to reach the full phrase: 11 characters take 12 steps, from empty to
  // complete, about 1.2 seconds at a delay of 0.1.
  for (size_t i = 0; i <= FullText.size(); ++i) {
    currentText = FullText.substr(0, i);
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->text = firstname + currentText + Destination;
    co_await engine::WaitForSeconds{delay};
  }
}

void TypeWritter::TypeTo(std::string Destination) { StartSequence(texttobe("", std::move(Destination))); }

}  // namespace game
