#include "kit/input/InputTypes.h"

#include "kit/input/InputComponent.h"

namespace kit {

void RegisterKitInputTypes() { InputComponent::StaticType(); }

}  // namespace kit
