/*
 * Registers the input component through a call to its StaticType.
 */
#include "kit/input/RegisterKitInputTypes.h"

#include "kit/input/InputComponent.h"

namespace kit {

void RegisterKitInputTypes() { InputComponent::StaticType(); }

}  // namespace kit
