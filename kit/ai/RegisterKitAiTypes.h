#pragma once

namespace kit {

// Registers the enemy AI so scene files and scripts can name it.
void RegisterKitAiTypes();

}  // namespace kit
