/*
 * Keeps the tap among the engine's extensions, where Run finds it through the component's game
 * object; a tap with an empty onFrame is passed over.
 */
#include "kit/input/InputTap.h"

#include <utility>

#include "kit/input/InputComponent.h"
#include "platform/core/Engine.h"

namespace kit {

void InputTap::Install(engine::Engine& engine, InputTap tap) { engine.extensions().Set<InputTap>(std::move(tap)); }

void InputTap::Remove(engine::Engine& engine) { engine.extensions().Clear<InputTap>(); }

void InputTap::Run(InputComponent& input) {
  const InputTap* tap = input.gameObject().engine().extensions().Find<InputTap>();
  if (tap && tap->onFrame) tap->onFrame(input);
}

}  // namespace kit
