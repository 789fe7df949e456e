/*
 * Registers InputComponent by asking for its static type.
 */
#include "kit/input/KitInputTypes.h"

#include "kit/input/InputComponent.h"

namespace kit {

void RegisterKitInputTypes() { InputComponent::StaticType(); }

}  // namespace kit
